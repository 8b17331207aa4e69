/*
 * Feeds the content readers files that are too large, too deep, cut short or linked from
 * elsewhere, and expects an ordinary error each time and not a crash. Some cases are fixtures on
 * disk, and others are written into a temporary folder because they are too big or need links. The
 * same files go through the validator or through the calls a game would use, and the link test
 * compares the two. The last test checks the JSON parser directly, without a runtime.
 */
#include "tests/engine/content/ContentTypes.h"
#include "tests/support/RuntimeTest.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/ObjectReader.h"
#include "engine/reflect/JsonText.h"
#include "engine/scenes/SceneManager.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace contenttest {
namespace {

namespace fs = std::filesystem;

// Files written to hurt the readers: each must come back as an error at its place.
const std::string kHostile = std::string(ANTSWARM_TEST_FIXTURES) + "/hostile";

std::vector<engine::ContentError> ErrorsOf(const engine::ContentValidator::Report& report,
                                           const std::string& file) {
    std::vector<engine::ContentError> found;
    for (const engine::ContentError& e : report.errors)
        if (e.file.ends_with(file)) found.push_back(e);
    return found;
}

// `depth` objects, each the only child of the one before.
std::string NestedScene(std::size_t depth) {
    // A depth of 2 gives an object N whose children hold a second N with an empty list. Each
    // object adds two levels of JSON, its own braces and the list, on top of the two around the
    // whole, so the text nests 2 * depth + 2 levels.
    std::string text = R"({"objects":[)";
    for (std::size_t i = 0; i < depth; ++i) text += R"({"name":"N","children":[)";
    for (std::size_t i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// A folder of its own under /tmp, removed afterwards.
class TempContent {
public:
    TempContent() {
        // This is an array and not a pointer to a literal because mkdtemp writes the chosen name
        // over the X characters. Each instance gets a folder of its own, so a test can hold two at
        // once.
        char name[] = "/tmp/antswarm-content-XXXXXX";
        if (mkdtemp(name) != nullptr) path_ = name;
        fs::create_directories(path_ + "/scenes");
        fs::create_directories(path_ + "/templates");
    }
    ~TempContent() {
        // With an error code, a folder that cannot be removed does not throw out of the
        // destructor. Links inside are removed as links, and what they point to is left alone.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before a reader opens the file. An existing file is replaced, and the
        // subfolder must already be there.
        std::ofstream(path_ + "/" + name, std::ios::binary) << text;
    }

private:
    std::string path_;
};

class HostileContentTest : public testsupport::RuntimeTest {};

TEST_F(HostileContentTest, NumbersOutOfRangeAreErrorsAtTheirPlaceInEveryKindOfFile) {
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kHostile);
    const engine::ContentValidator::Report report = engine::ContentValidator::Validate(scenes.Library());

    struct Case {
        const char* file;
        const char* pointer;
        const char* message;
    };
    // 1e400 is beyond the largest double, about 1.8e308, so parsing itself stops and no pointer
    // exists. The number in FloatTooLarge gets through the parser but not into a float field, so
    // its error can name that field. Folder names are part of the match because three files share
    // one name.
    const Case cases[] = {
        {"scenes/NumberTooLarge.scene.json", "", "number overflow parsing '1e400' at line 1, column 33"},
        {"templates/NumberTooLarge.template.json", "", "number overflow parsing '1e400'"},
        {"assets/values/NumberTooLarge.TestSettings.json", "", "number overflow parsing '1e400'"},
        {"build.json", "", "number overflow parsing '1e400'"},
        {"scenes/FloatTooLarge.scene.json", "/objects/0/components/0/ratio", "is too large"},
        {"scenes/Truncated.scene.json", "", "does not parse: parse error at line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<engine::ContentError> errors = ErrorsOf(report, c.file);
        // Exactly one error is expected, and the check has to stop the test because the lines
        // below read the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].pointer, c.pointer);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
    EXPECT_TRUE(ErrorsOf(report, "Fine.scene.json").empty());

    // The game meets the same file as a failed load, and nothing of it stays.
    const engine::SceneLoadResult loaded = scenes.LoadScene("NumberTooLarge");
    EXPECT_FALSE(loaded.Succeeded());
    EXPECT_TRUE(runtime->ActiveScene()->Roots().empty());
}

TEST_F(HostileContentTest, DeepNestingIsRefusedWithoutRunningOutOfStack) {
    TempContent content;
    struct Case {
        std::size_t depth;
        const char* message;
    };
    // Two limits are tested. 20000 objects nest 40002 levels of JSON, so the parser refuses them
    // at 256. One object more than the reader allows is 65, which is 132 levels and parses, so
    // there it is the reader that refuses.
    const Case cases[] = {
        {20000, "nested more than 256 deep"},
        {engine::ObjectReader::kMaxDepth + 1, "children are nested more than 64 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        content.Write("scenes/Deep.scene.json", NestedScene(c.depth));
        // The manager is installed again each round, and the round works with the reference this
        // call returns.
        engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, content.Path());
        const engine::SceneLoadResult result = scenes.LoadScene("Deep");
        ASSERT_FALSE(result.Succeeded());
        EXPECT_NE(result.errors[0].message.find(c.message), std::string::npos) << result.errors[0].ToString();
        EXPECT_TRUE(runtime->ActiveScene()->Roots().empty());
    }
    content.Write("scenes/Deep.scene.json", NestedScene(engine::ObjectReader::kMaxDepth));
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, content.Path());
    EXPECT_TRUE(scenes.LoadScene("Deep").Succeeded()) << "as deep as allowed still loads";
}

TEST_F(HostileContentTest, ManyRootsLoadInTheirOrder) {
    TempContent content;
    constexpr int kRoots = 5000;
    std::string text = R"({"objects":[)";
    for (int i = 0; i < kRoots; ++i)
        text += (i ? "," : "") + std::string(R"({"name":"R)") + std::to_string(i) + "\"}";
    content.Write("scenes/Wide.scene.json", text + "]}");
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, content.Path());
    ASSERT_TRUE(scenes.LoadScene("Wide").Succeeded());
    const auto& roots = runtime->ActiveScene()->Roots();
    ASSERT_EQ(roots.size(), static_cast<std::size_t>(kRoots));
    EXPECT_EQ(roots.front()->Name(), "R0");
    // Checking one from the middle as well as both ends catches an order that is sorted by name or
    // partly reversed.
    EXPECT_EQ(roots[1234]->Name(), "R1234");
    EXPECT_EQ(roots.back()->Name(), "R4999");
}

TEST_F(HostileContentTest, ALinkToOutsideTheContentFolderIsRefusedByTheGameAndValidate) {
    TempContent content;
    TempContent elsewhere;
    elsewhere.Write("Secret.template.json", R"({ "name": "Secret" })");
    // The target comes first and the link second. This link sits inside the templates folder but
    // leads to a file outside the content folder, while the Alias link below stays within it.
    fs::create_symlink(elsewhere.Path() + "/Secret.template.json",
                       content.Path() + "/templates/Secret.template.json");
    content.Write("templates/Plain.template.json", R"({ "name": "Plain" })");
    fs::create_symlink(content.Path() + "/templates/Plain.template.json",
                       content.Path() + "/templates/Alias.template.json");

    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, content.Path());
    const engine::ContentLibrary::TemplateResult secret = scenes.Library().LoadTemplate("Secret");
    ASSERT_FALSE(secret.Succeeded());
    EXPECT_NE(secret.errors[0].message.find("outside the content folder"), std::string::npos)
        << secret.errors[0].ToString();
    EXPECT_TRUE(scenes.Library().LoadTemplate("Alias").Succeeded()) << "a link that stays inside is fine";

    const engine::ContentValidator::Report report = engine::ContentValidator::Validate(scenes.Library());
    const std::vector<engine::ContentError> errors = ErrorsOf(report, "Secret.template.json");
    ASSERT_EQ(errors.size(), 1u);
    // Both ways in must give the same message, so what validation reports is what the game would
    // say.
    EXPECT_EQ(errors[0].message, secret.errors[0].message);
}

TEST(JsonTextTest, EveryWayTextIsNotJsonIsOneMessage) {
    struct Case {
        std::string text;
        const char* message;
    };
    // Columns count from 1. In the second case the minus sign is the eighth character of its line,
    // and in the third the text ends after six characters, so the error is at column 7.
    const Case cases[] = {
        {"[1e400]", "number overflow parsing '1e400' at line 1, column 2"},
        {"{\n  \"a\": -1e999\n}", "number overflow parsing '-1e999' at line 2, column 8"},
        {"{\"a\": ", "parse error at line 1, column 7"},
        {std::string(300, '[') + std::string(300, ']'), "nested more than 256 deep"},
        {"", "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::JsonText::Parse(c.text, error).has_value()) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // These are the largest inputs that still pass: exactly 256 levels, and a number just under
    // the limit of a double. They make sure the limits do not refuse too early.
    EXPECT_TRUE(engine::JsonText::Parse(std::string(256, '[') + std::string(256, ']'), error).has_value());
    EXPECT_TRUE(engine::JsonText::Parse("{\"big\": 1.7e308}", error).has_value());
}

}  // namespace
}  // namespace contenttest
