// The depth of nested modal loops.
#include "shell/modal_depth.h"

namespace {

int depth = 0;

}  // namespace

int ModalDepth() { return depth; }
ModalScope::ModalScope() { ++depth; }
ModalScope::~ModalScope() { --depth; }
