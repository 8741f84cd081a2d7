/*
 * Checks how DesktopEntry::fromText turns the text of a desktop entry into an argument vector and
 * a name, or into a DesktopEntryError. The tests walk tables of inputs and expected results, and
 * the two about Exec lines build their texts through applicationWith. Refusals are split between
 * faults in the Exec value and faults in the rest of the entry. The name test also depends on the
 * process's locale variables, so it runs its parses while a LanguageOverride is alive.
 */
#include "launch/DesktopEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using launch::DesktopEntry;
using launch::DesktopEntryError;
using Words = std::vector<std::string>;

// The value goes in unescaped, so a row must already carry the key file's escapes. An empty string
// still leaves an Exec key with no value, which differs from the entry without the key that a
// later test uses.
std::string applicationWith(const std::string& exec) {
    return "[Desktop Entry]\nType=Application\nName=Editor\nExec=" + exec + "\n";
}

// Each Exec line as it stands in the file, so the key file's own escapes come first.
TEST(DesktopEntryTest, ExecBecomesTheArgumentVector) {
    // A word made up of field codes alone vanishes, even in quotes, while "" stays as an empty
    // argument and --file=%f keeps its --file= part. In %%%u the first two signs give one % and %u
    // then drops out, leaving "%". The \s in a\sb becomes a space before the line is split, so it
    // parts two words, whereas the tab from \t inside quotes stays within its word.
    const struct {
        const char* exec;
        Words arguments;
    } cases[] = {
        {"gedit", {"gedit"}},
        {"  gedit   --new-window  ", {"gedit", "--new-window"}},
        {"gedit %U", {"gedit"}},
        {"app %f %F %u %U %i %c %k", {"app"}},
        {"app %d %D %n %N %v %m", {"app"}},
        {"app --file=%f --icon %i", {"app", "--file=", "--icon"}},
        {"app \"%f\" %i%c", {"app"}},
        {"app 100%% %%f %%%u", {"app", "100%", "%f", "%"}},
        {R"("/opt/My App/run" "two words" "")", {"/opt/My App/run", "two words", ""}},
        {"app --title=\"A B\"", {"app", "--title=A B"}},
        // In the file, \\ is one backslash, which then escapes the next character.
        {R"(sh -c "echo \\"hi\\" \\$HOME \\`date\\`")", {"sh", "-c", "echo \"hi\" $HOME `date`"}},
        {R"(app "C:\\\\dir")", {"app", "C:\\dir"}},
        {R"(app "keep \\n as is")", {"app", "keep \\n as is"}},
        {R"(app a\sb "tab\there")", {"app", "a", "b", "tab\there"}},
        {"app $HOME ~ *.txt ; | &", {"app", "$HOME", "~", "*.txt", ";", "|", "&"}},
        {"app \"it's\"", {"app", "it's"}},
        {"émacs --titre=Éditeur", {"émacs", "--titre=Éditeur"}},
        {"/usr/bin/app ./file ../up", {"/usr/bin/app", "./file", "../up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        const auto entry = DesktopEntry::fromText(applicationWith(c.exec));
        // EXPECT with a guard, not ASSERT, lets the remaining rows run after one has failed.
        EXPECT_TRUE(entry.has_value());
        if (entry) {
            EXPECT_EQ(entry->arguments(), c.arguments);
            EXPECT_EQ(entry->name(), "Editor");
        }
    }
}

TEST(DesktopEntryTest, RefusesAnExecThatIsBrokenOrRunsNothing) {
    // The program is judged after field codes are dropped: "%f ./prog" is refused for ./prog, and
    // "%f %i" has nothing left to run. The row with a and four backslashes in C++ has two in the
    // file and one after the key file's unescaping, which is refused because it stands outside
    // quotes.
    const struct {
        const char* exec;
        DesktopEntryError error;
    } cases[] = {
        {"", DesktopEntryError::NoExec},
        {"   ", DesktopEntryError::NoExec},
        {"%U", DesktopEntryError::NoExec},
        {"%f %i", DesktopEntryError::NoExec},
        {"\"\" --flag", DesktopEntryError::NoExec},
        {"app \"unterminated", DesktopEntryError::BadExec},
        {"app %x", DesktopEntryError::BadExec},
        {"app 100%", DesktopEntryError::BadExec},
        {"sh -c 'echo hi'", DesktopEntryError::BadExec},
        {"app a\\\\ b", DesktopEntryError::BadExec},
        // An unknown escape of the key file itself, often written by mistake for \\".
        {R"(sh -c "echo \"hi\"")", DesktopEntryError::BadExec},
        {"app \\", DesktopEntryError::BadExec},
        // Two faults in one value, on which GLib warns that it sets its error twice.
        {"app \\q\\", DesktopEntryError::BadExec},
        // Only a full path or a bare name looked up on PATH may name the program.
        {"./prog", DesktopEntryError::BadExec},
        {"bin/prog --flag", DesktopEntryError::BadExec},
        {"\"../my tools/prog\" %U", DesktopEntryError::BadExec},
        {"%f ./prog", DesktopEntryError::BadExec},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        const auto entry = DesktopEntry::fromText(applicationWith(c.exec));
        EXPECT_FALSE(entry.has_value());
        // The error is read only when there is no entry, as a result holds one or the other.
        if (!entry) {
            EXPECT_EQ(entry.error(), c.error);
        }
    }
}

TEST(DesktopEntryTest, RefusesEntriesThatAreNoApplicationToStart) {
    // Some rows fix which answer wins. The Link entry has no Exec either, yet counts as
    // NotAnApplication, not NoExec. Type is case-sensitive, so "application" is refused, and
    // Terminal=yes is Malformed because yes is not a key file boolean.
    const struct {
        const char* text;
        DesktopEntryError error;
    } cases[] = {
        {"", DesktopEntryError::Malformed},
        {"not a key file\n", DesktopEntryError::Malformed},
        {"[Desktop Action new]\nType=Application\nExec=app\n", DesktopEntryError::Malformed},
        {"[Desktop Entry]\nExec=app\n", DesktopEntryError::NotAnApplication},
        {"[Desktop Entry]\nType=Link\nURL=https://example.org/\n",
         DesktopEntryError::NotAnApplication},
        {"[Desktop Entry]\nType=Directory\nExec=app\n", DesktopEntryError::NotAnApplication},
        {"[Desktop Entry]\nType=application\nExec=app\n", DesktopEntryError::NotAnApplication},
        {"[Desktop Entry]\nType=Application\nHidden=true\nExec=app\n", DesktopEntryError::Hidden},
        {"[Desktop Entry]\nType=Application\nTerminal=true\nExec=vim\n",
         DesktopEntryError::RunsInTerminal},
        {"[Desktop Entry]\nType=Application\nTerminal=yes\nExec=vim\n",
         DesktopEntryError::Malformed},
        {"[Desktop Entry]\nType=Application\nName=Editor\n", DesktopEntryError::NoExec},
        {"[Desktop Entry]\nType=Application\nExec=\xff\xfe\n", DesktopEntryError::BadExec},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto entry = DesktopEntry::fromText(c.text);
        EXPECT_FALSE(entry.has_value());
        if (!entry) {
            EXPECT_EQ(entry.error(), c.error);
        }
    }

    // Where the value says no, the entry is an ordinary one.
    const auto entry = DesktopEntry::fromText(
        "[Desktop Entry]\nType=Application\nHidden=false\nTerminal=false\nNoDisplay=true\n"
        "Exec=app\n");
    // ASSERT ends the test here, since the next line dereferences the entry. NoDisplay=true and a
    // missing Name do not stop an entry from being accepted.
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->arguments(), Words{"app"});
}

// Sets the locale variables for one test and puts the old ones back.
class LanguageOverride {
public:
    // All four variables are saved and cleared first, because the other three take precedence over
    // LANG and would hide the language under test.
    explicit LanguageOverride(const char* language) {
        for (const char* variable : variables) {
            const char* value = std::getenv(variable);
            // The value is copied before unsetenv, which may invalidate the pointer from getenv.
            // An unset variable is kept as nullopt, apart from one set to an empty string.
            m_saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(variable);
        }
        setenv("LANG", language, 1);
    }
    // A copy would put the old values back a second time, possibly while another override is in
    // force.
    LanguageOverride(const LanguageOverride&) = delete;
    LanguageOverride& operator=(const LanguageOverride&) = delete;
    ~LanguageOverride() {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            if (m_saved[i]) {
                setenv(variables[i], m_saved[i]->c_str(), 1);
            } else {
                unsetenv(variables[i]);
            }
        }
    }

private:
    static constexpr const char* variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Holds one element per entry of variables, in the same order; the destructor pairs them by
    // index.
    std::vector<std::optional<std::string>> m_saved;
};

TEST(DesktopEntryTest, NameIsTakenInTheUsersLanguage) {
    const std::string text =
        "[Desktop Entry]\nType=Application\nExec=app\nName=Text Editor\nName[de]=Texteditor\n"
        "Name[pt_BR]=Editor de texto\nName[fr]=Éditeur \\\\ de\\stexte\n";
    const struct {
        const char* language;
        const char* name;
    } cases[] = {
        {"C", "Text Editor"},           {"de_DE.UTF-8", "Texteditor"},
        {"de_AT", "Texteditor"},        {"pt_BR.UTF-8", "Editor de texto"},
        {"pt_PT.UTF-8", "Text Editor"}, {"fr_FR.UTF-8", "Éditeur \\ de texte"},
    };
    for (const auto& c : cases) {
        // Needs a name: an unnamed temporary would restore the environment before fromText runs.
        // Each pass ends by restoring it, so the next one starts from the original values.
        const LanguageOverride language(c.language);
        SCOPED_TRACE(c.language);
        const auto entry = DesktopEntry::fromText(text);
        EXPECT_TRUE(entry.has_value());
        if (entry) {
            EXPECT_EQ(entry->name(), c.name);
        }
    }

    // A Name that is not UTF-8 counts as none, and such a translation gives way to the
    // untranslated Name.
    const struct {
        const char* lines;
        const char* name;
    } unreadable[] = {
        {"", ""},
        {"Name=\xff\xfe\n", ""},
        {"Name=Editor\nName[de]=\xff\n", "Editor"},
    };
    // Stays in force to the end of the test, so that the last row really prefers Name[de] and has
    // to fall back from it to "Editor".
    const LanguageOverride german("de_DE.UTF-8");
    for (const auto& c : unreadable) {
        const auto entry = DesktopEntry::fromText(
            std::string("[Desktop Entry]\nType=Application\nExec=app\n") + c.lines);
        SCOPED_TRACE(c.lines);
        EXPECT_TRUE(entry.has_value());
        if (entry) {
            EXPECT_EQ(entry->name(), c.name);
        }
    }
}

}  // namespace
