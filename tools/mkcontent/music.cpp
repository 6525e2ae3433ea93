// Stand-in: nothing to build yet.
#include "tools/mkcontent/builders.h"

namespace mkcontent {

bool BuildMusic(const std::filesystem::path&, const std::filesystem::path&) { return true; }

}  // namespace mkcontent
