// The picture families of mkcontent, and its two picture-only modes.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/mkcontent/art_canvas.h"

namespace mkcontent {

/// Pictures read as data files and from the resource libraries, below the output folder.
bool BuildDataPictures(ArtSink& sink);
/// The program's own pictures, cursors and icons, with their resource list
/// "program_pictures.qrc" (prefix "/pictures").
bool BuildProgramPictures(ArtSink& sink);

/// `mkcontent --program-resources DIR`: the program's own pictures and their .qrc into DIR.
bool BuildProgramResources(const std::filesystem::path& dir);
/// `mkcontent --contact-sheets DIR`: draws every picture and writes one PNG per family into DIR.
bool BuildContactSheets(const std::filesystem::path& dir);

// The families, each in its own file.
bool BuildHexSets(ArtSink& sink);          ///< Q7HEX*, q7hex2.bmp
bool BuildLineOverlays(ArtSink& sink);     ///< LINHEX*
bool BuildMarkPictures(ArtSink& sink);     ///< q7mark2.bmp, q7mark.bmp, *_s.bmp
bool BuildUnitLibraries(ArtSink& sink);    ///< UNITMK32, LFIGHT32
bool BuildFaceLibrary(ArtSink& sink);      ///< PILOT32
bool BuildBombLibrary(ArtSink& sink);      ///< LFBOMB32
bool BuildScenePictures(ArtSink& sink);    ///< backgrounds, notices, world frames, logo, ending, wallpapers
bool BuildProgramStrips(ArtSink& sink);    ///< tool bar, buttons, digits, flags, marks of the program
bool BuildCursorsAndIcons(ArtSink& sink);  ///< cursors and window icons (PNG)

/// The frames of the opening film, 320 × 240, in order; the last ones show the title.
std::vector<QImage> OpeningFilmFrames();

}  // namespace mkcontent
