// The content builders of mkcontent, one per family of files.
#pragma once

#include <filesystem>

namespace mkcontent {

// Each builder reads its sources below `content` and writes its files into `out`.
// Answers false after printing what went wrong to standard error.
bool BuildMasterData(const std::filesystem::path& content, const std::filesystem::path& out);
bool BuildCampaignMap(const std::filesystem::path& content, const std::filesystem::path& out);
bool BuildPictures(const std::filesystem::path& content, const std::filesystem::path& out);
bool BuildSounds(const std::filesystem::path& content, const std::filesystem::path& out);  ///< every WAV
bool BuildMusic(const std::filesystem::path& content, const std::filesystem::path& out);   ///< every MIDI piece
bool BuildOpeningFilm(const std::filesystem::path& content, const std::filesystem::path& out);  ///< "QX7.AVI"

/// The seed inputs of the fuzz targets, one folder per target below `out`, made from the data
/// files the content build wrote into `data`.
bool BuildFuzzSeeds(const std::filesystem::path& data, const std::filesystem::path& out);

}  // namespace mkcontent
