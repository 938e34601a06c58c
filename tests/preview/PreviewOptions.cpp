/*
 * Turns the command line into PreviewOptions with CLI11. Size and camera arrive as text and are
 * split by ReadNumbers; its complaints are CLI11 errors too, so they end in the same handler as
 * the parser's own.
 */
#include "tests/preview/PreviewOptions.h"

#include "core/Text.h"

#include <CLI/CLI.hpp>

namespace tolvaris {
namespace {

template <class Number>
std::vector<Number> ReadNumbers(const std::string& option, const std::string& text, std::size_t count) {
    // Makes "540x960" into "540 960"; commas separate as well.
    const std::string spaced = ReplaceAll(ReplaceAll(text, "x", " "), ",", " ");
    const std::vector<std::string_view> words = SplitWords(spaced);
    std::vector<Number> numbers;
    for (const std::string_view word : words)
        if (const auto number = ParseNumber<Number>(word))
            numbers.push_back(*number);
    // Words are counted too, because those that are no numbers were skipped: "5,a,9" would
    // otherwise pass as two numbers.
    if (numbers.size() != count || words.size() != count)
        throw CLI::ValidationError(option, "expected " + std::to_string(count) + " numbers");
    return numbers;
}

} // namespace

std::variant<PreviewOptions, int> ParsePreviewOptions(int argc, char** argv) {
    PreviewOptions options;
    // This is the default size in effect, since the text is parsed on every run and replaces the
    // width and height in `options`.
    std::string size = "540x960";
    std::string camera;
    CLI::App app("Draws scenes, or templates side by side, into a PNG file.");
    app.add_option("files", options.inputs, "Scenes or templates (asset paths or XML files), then the PNG file")
        ->required()
        ->expected(2, CLI::detail::expected_max_vector_size);
    app.add_option("--size", size, "WIDTHxHEIGHT in pixels");
    app.add_option("--camera", camera,
                   "\"x y z  x y z\": from a point toward a point; by default the scene's own camera");
    app.add_option("--fov", options.fieldOfView, "The vertical field of view in degrees");
    app.add_option("--turn", options.turn, "Degrees that templates are turned from facing the viewer");
    app.add_option("--pitch", options.pitch, "Degrees from which a fitted camera looks down");
    app.add_option("--time", options.seconds, "Seconds to run before the picture is taken");
    app.add_flag("--rough", options.roughEdges, "No smooth edges, as on a slow software rasteriser");
    try {
        app.parse(argc, argv);
        const std::vector<int> pixels = ReadNumbers<int>("--size", size, 2);
        options.width = pixels[0];
        options.height = pixels[1];
        if (!camera.empty())
            options.camera = ReadNumbers<float>("--camera", camera, 6);
        // At least two files are required, so back() exists and an input remains once the output
        // is taken off.
        if (!options.inputs.back().ends_with(".png"))
            throw CLI::ValidationError("files", "the last one must be a PNG file");
    } catch (const CLI::ParseError& error) {
        // Prints the help or the complaint and gives the matching exit code, which is 0 for help.
        return app.exit(error);
    }
    options.output = options.inputs.back();
    options.inputs.pop_back();
    return options;
}

} // namespace tolvaris
