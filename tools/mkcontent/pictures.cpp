// The picture builder: every picture the game reads, drawn by code, and the two
// picture-only modes (program resources with their .qrc, contact sheets).
#include <cstdio>
#include <fstream>

#include "tools/mkcontent/art_builders.h"
#include "tools/mkcontent/builders.h"

namespace mkcontent {

namespace {

// Lists each picture the sink has recorded, so it must run after the builders have filled the
// sink. Names are written with forward slashes on every platform, as resource paths need.
bool WriteQrc(const ArtSink& sink)
{
    const std::filesystem::path path = sink.Out() / "program_pictures.qrc";
    std::ofstream out(path, std::ios::trunc);
    out << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
    for (const ArtRecord& r : sink.Records())
        out << "  <file>" << r.file.generic_string() << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    if (!out) {
        std::fprintf(stderr, "mkcontent: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool BuildDataPictures(ArtSink& sink)
{
    // The chain stops at the first builder that fails; the later ones then do not run.
    return BuildHexSets(sink) && BuildLineOverlays(sink) && BuildMarkPictures(sink) && BuildUnitLibraries(sink)
           && BuildFaceLibrary(sink) && BuildBombLibrary(sink) && BuildScenePictures(sink);
}

bool BuildProgramPictures(ArtSink& sink)
{
    return BuildProgramStrips(sink) && BuildCursorsAndIcons(sink);
}

bool BuildPictures(const std::filesystem::path&, const std::filesystem::path& out)
{
    EnsureGuiApplication();
    ArtSink sink(out);
    return BuildDataPictures(sink);
}

bool BuildProgramResources(const std::filesystem::path& dir)
{
    EnsureGuiApplication();
    ArtSink sink(dir);
    // The .qrc is written after the pictures, and not at all when one of them fails.
    return BuildProgramPictures(sink) && WriteQrc(sink);
}

bool BuildContactSheets(const std::filesystem::path& dir)
{
    EnsureGuiApplication();
    ArtSink data(dir / "files");
    data.keepRecords = true;
    // The program pictures get a sink and a subdirectory of their own, so both sets can be built
    // in one run without sharing a record list.
    ArtSink program(dir / "files" / "program");
    program.keepRecords = true;
    if (!BuildDataPictures(data) || !BuildProgramPictures(program))
        return false;
    // Data pictures come first and program pictures after them in the combined list.
    std::vector<ArtRecord> all = data.Records();
    all.insert(all.end(), program.Records().begin(), program.Records().end());
    return WriteContactSheets(all, dir);
}

}  // namespace mkcontent
