// What the file dialog answers: the chosen path and the game extension.
#include "data/file_dialog.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace {

fs::path dialogPath;

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Passing both ends makes texts of different lengths unequal. The cast to unsigned char is
    // needed because tolower is undefined for negative char values, which non-ASCII name bytes can
    // give.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

const fs::path& GetFileDialogPath() { return dialogPath; }

int TakeFileDialogChoice(const fs::path& chosen, int mode)
{
    dialogPath = mode == kFileDialogSave ? fs::path(AddGameExtension(chosen.string())) : chosen;
    return 1;
}

std::string AddGameExtension(std::string_view name)
{
    const std::size_t ext = kGameExtension.size();
    // The length test comes first so that the subtraction cannot wrap on a short name. "a.Q7D"
    // stays as it is, while ".q7d" becomes ".q7d.q7d".
    if (name.size() > ext && EqualsIgnoringCase(name.substr(name.size() - ext), kGameExtension))
        return std::string(name);
    return std::string(name) + std::string(kGameExtension);
}

std::string FileDialogFilter(std::string_view filterLabel, std::string_view pattern)
{
    return std::string(filterLabel) + "(" + std::string(pattern) + ")";
}
