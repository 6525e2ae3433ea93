// mkcontent: builds the game's data files from the readable sources in content/.
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/builders.h"

// Picks one job from the argument count and the first argument, runs it and turns its result into
// the exit code: 0 for success, 1 for a failed build, 2 for a usage error. The option forms are
// tested first, because a content build also takes two arguments and would read an option as its
// content folder.
int main(int argc, char** argv)
{
    if (argc == 3) {
        // As a string_view, == compares the characters; on the raw argv pointers it would compare
        // addresses.
        const std::string_view mode = argv[1];
        if (mode == "--program-resources")
            return mkcontent::BuildProgramResources(argv[2]) ? 0 : 1;
        if (mode == "--contact-sheets")
            return mkcontent::BuildContactSheets(argv[2]) ? 0 : 1;
    }
    if (argc == 4 && std::string_view(argv[1]) == "--fuzz-seeds")
        return mkcontent::BuildFuzzSeeds(argv[2], argv[3]) ? 0 : 1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkcontent CONTENT_DIR OUTPUT_DIR | --program-resources DIR | --contact-sheets DIR"
                             " | --fuzz-seeds DATA_DIR DIR\n");
        return 2;
    }
    const std::filesystem::path content = argv[1];
    const std::filesystem::path out = argv[2];
    std::error_code error;
    // An output folder that already exists is no error here, so a rebuild into it goes on.
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "mkcontent: cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }
    using Builder = bool (*)(const std::filesystem::path&, const std::filesystem::path&);
    constexpr Builder kBuilders[] = {
        mkcontent::BuildMasterData,
        mkcontent::BuildCampaignMap,
        mkcontent::BuildPictures,
        mkcontent::BuildSounds,
        mkcontent::BuildMusic,
        mkcontent::BuildOpeningFilm,
    };
    // Builders run in table order and the first failure ends the run; main leaves what earlier
    // ones wrote in place.
    for (Builder build : kBuilders)
        if (!build(content, out))
            return 1;
    return 0;
}
