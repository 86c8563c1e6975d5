// trellune-icons: draws the menu and result-screen icons from code and writes them as PNGs.
#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>

#include "tools/icons/ContactSheet.h"
#include "tools/icons/IconSet.h"
#include "tools/icons/PngWriter.h"

using namespace icons;

namespace {

// The build lists the files it expects; a name on one side only is a mistake worth failing for.
bool SameNames(const std::vector<std::string>& expected) {
    // Both sides go into sets, so a name given twice counts once and the complaints come out in
    // alphabetical order. Both loops run to the end before the result is returned, so one failed
    // run shows the whole difference.
    std::set<std::string> drawn, wanted(expected.begin(), expected.end());
    for (const IconRecipe& recipe : IconSet::All()) drawn.insert(recipe.name);
    bool same = true;
    for (const std::string& name : wanted) {
        if (drawn.count(name)) continue;
        std::cerr << "trellune-icons: no icon is drawn for expected " << name << "\n";
        same = false;
    }
    for (const std::string& name : drawn) {
        if (wanted.count(name)) continue;
        std::cerr << "trellune-icons: icon " << name << " is not in the expected list\n";
        same = false;
    }
    return same;
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): only the option table is outside the try; a throw there is a bug
int main(int argc, char** argv) {
    CLI::App app{"Draws the Trellune icon set as PNG files"};
    std::string outDir, sheetPath;
    std::vector<std::string> expected;
    bool list = false;
    app.add_option("--out", outDir, "folder to write <name>.png into");
    app.add_option("--sheet", sheetPath, "also write a contact sheet of the whole set");
    app.add_option("--expect", expected, "fail unless the set holds exactly these names");
    app.add_flag("--list", list, "print the icon names and sizes");
    // The macro returns from main itself on a bad argument or --help, so nothing below runs with
    // half-read options.
    CLI11_PARSE(app, argc, argv);

    if (list) {
        for (const IconRecipe& recipe : IconSet::All()) {
            std::cout << recipe.name << " " << recipe.width << "x" << recipe.height << "\n";
        }
        return 0;
    }
    // --expect alone does not get past here: with no output asked for, the run ends with an error
    // before the names are compared.
    if (outDir.empty() && sheetPath.empty()) {
        std::cerr << "trellune-icons: nothing to do; give --out, --sheet or --list\n";
        return 1;
    }
    // Checked before any folder or file is made, so a mismatch leaves the disk untouched. Without
    // --expect the list is empty and the check is skipped.
    if (!expected.empty() && !SameNames(expected)) return 1;
    try {
        if (!outDir.empty()) std::filesystem::create_directories(outDir);
        std::vector<RgbaImage> images;
        for (const IconRecipe& recipe : IconSet::All()) {
            // Icons are rendered even when only the sheet is wanted, because the sheet is built
            // from the collected images, in the order of IconSet::All().
            images.push_back(IconSet::Render(recipe));
            if (!outDir.empty()) {
                PngWriter::Write((std::filesystem::path(outDir) / (recipe.name + ".png")).string(),
                                 PngWriter::Encode(images.back()));
            }
        }
        if (!sheetPath.empty()) PngWriter::Write(sheetPath, PngWriter::Encode(ContactSheet::Build(images)));
    } catch (const std::exception& e) { // write errors name their file
        std::cerr << "trellune-icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
