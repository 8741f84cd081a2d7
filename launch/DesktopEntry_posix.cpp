#include "launch/DesktopEntry.h"

#include <glib.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "launch/QuotedWords.h"

namespace launch {

namespace {

struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct StringFree {
    void operator()(gchar* text) const { g_free(text); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileFree>;
using String = std::unique_ptr<gchar, StringFree>;

// Receives the error of one GLib call and frees it.
class GlibError {
public:
    GlibError() = default;
    GlibError(const GlibError&) = delete;
    GlibError& operator=(const GlibError&) = delete;
    ~GlibError() {
        if (m_error != nullptr) {
            g_error_free(m_error);
        }
    }

    GError** out() { return &m_error; }
    [[nodiscard]] bool isSet() const { return m_error != nullptr; }
    [[nodiscard]] bool isMissingKey() const {
        return g_error_matches(m_error, G_KEY_FILE_ERROR, G_KEY_FILE_ERROR_KEY_NOT_FOUND) != FALSE;
    }

private:
    GError* m_error = nullptr;
};

constexpr const char* group = G_KEY_FILE_DESKTOP_GROUP;

template <typename T>
using Result = std::expected<T, DesktopEntryError>;

std::unexpected<DesktopEntryError> failure(DesktopEntryError error) {
    return std::unexpected(error);
}

// Nothing when the key is missing. GLib has already undone the key file's own escapes.
Result<std::optional<std::string>> stringValue(GKeyFile* file, const char* key,
                                               DesktopEntryError unreadable) {
    GlibError error;
    const String value(g_key_file_get_string(file, group, key, error.out()));
    if (error.isMissingKey()) {
        return std::nullopt;
    }
    // GLib may hand back a value along with an error (an unknown escape, kept as it was);
    // such a value is not used.
    if (error.isSet() || value == nullptr) {
        return failure(unreadable);
    }
    return std::string(value.get());
}

// False when the key is missing.
Result<bool> booleanValue(GKeyFile* file, const char* key) {
    GlibError error;
    const gboolean value = g_key_file_get_boolean(file, group, key, error.out());
    if (error.isMissingKey()) {
        return false;
    }
    if (error.isSet()) {
        return failure(DesktopEntryError::Malformed);
    }
    return value != FALSE;
}

// Name in the first of the user's languages that the entry has, else untranslated. A Name that
// cannot be read (one that is not UTF-8, say) is as good as none: it decides nothing about what
// runs, and the button is offered the file's name instead. GLib skips a translation that cannot
// be read.
std::string localeName(GKeyFile* file) {
    GlibError error;
    const String value(g_key_file_get_locale_string(file, group, G_KEY_FILE_DESKTOP_KEY_NAME,
                                                    nullptr, error.out()));
    return error.isSet() || value == nullptr ? std::string() : std::string(value.get());
}

// Undoes Exec's quoting: blanks separate words, double quotes group, and inside them a
// backslash escapes ", `, $ and \ (before anything else it is literal, as in a shell).
// Outside quotes a backslash or a single quote has no agreed meaning, so rather than guess
// what such a line runs, it is refused.
Result<std::vector<std::string>> unquotedWords(std::string_view exec) {
    static constexpr QuoteRules execQuoting{
        .separators = " \t\n",
        .escapedInQuotes = "\"`$\\",
        .refusedOutsideQuotes = "\\'",
        .openQuote = OpenQuote::Refused,
    };
    auto words = QuotedWords::split(exec, execQuoting);
    if (!words) {
        return failure(DesktopEntryError::BadExec);
    }
    return std::move(*words);
}

// Started with no files, every field code stands for nothing, the deprecated ones included;
// %% is a percent sign. Nothing is left of a word that held only field codes.
Result<std::optional<std::string>> withoutFieldCodes(std::string_view word) {
    static constexpr std::string_view fieldCodes =
        "fFuUick"
        "dDnNvm";
    std::string text;
    bool hadFieldCode = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text.push_back(word[i]);
            continue;
        }
        if (++i == word.size()) {
            return failure(DesktopEntryError::BadExec);
        }
        if (word[i] == '%') {
            text.push_back('%');
        } else if (fieldCodes.find(word[i]) != std::string_view::npos) {
            hadFieldCode = true;
        } else {
            return failure(DesktopEntryError::BadExec);
        }
    }
    if (hadFieldCode && text.empty()) {
        return std::nullopt;
    }
    return text;
}

Result<std::vector<std::string>> execArguments(std::string_view exec) {
    const auto words = unquotedWords(exec);
    if (!words) {
        return failure(words.error());
    }
    std::vector<std::string> arguments;
    for (const std::string& word : *words) {
        auto argument = withoutFieldCodes(word);
        if (!argument) {
            return failure(argument.error());
        }
        if (*argument) {
            arguments.push_back(std::move(**argument));
        }
    }
    if (arguments.empty() || arguments.front().empty()) {
        return failure(DesktopEntryError::NoExec);
    }
    // A program is named by its full path or by a bare name looked up on PATH; a relative path
    // would depend on the bar's current folder.
    const std::string& program = arguments.front();
    if (program.contains('/') && !program.starts_with('/')) {
        return failure(DesktopEntryError::BadExec);
    }
    return arguments;
}

}  // namespace

DesktopEntry::DesktopEntry(std::string name, std::vector<std::string> arguments)
    : m_name(std::move(name)), m_arguments(std::move(arguments)) {}

std::expected<DesktopEntry, DesktopEntryError> DesktopEntry::fromKeyFile(GKeyFile* file) {
    if (g_key_file_has_group(file, group) == FALSE) {
        return failure(DesktopEntryError::Malformed);
    }
    const auto type = stringValue(file, G_KEY_FILE_DESKTOP_KEY_TYPE, DesktopEntryError::Malformed);
    if (!type) {
        return failure(type.error());
    }
    if (*type != G_KEY_FILE_DESKTOP_TYPE_APPLICATION) {
        return failure(DesktopEntryError::NotAnApplication);
    }
    const auto hidden = booleanValue(file, G_KEY_FILE_DESKTOP_KEY_HIDDEN);
    if (!hidden) {
        return failure(hidden.error());
    }
    if (*hidden) {
        return failure(DesktopEntryError::Hidden);
    }
    const auto terminal = booleanValue(file, G_KEY_FILE_DESKTOP_KEY_TERMINAL);
    if (!terminal) {
        return failure(terminal.error());
    }
    if (*terminal) {
        return failure(DesktopEntryError::RunsInTerminal);
    }
    const auto exec = stringValue(file, G_KEY_FILE_DESKTOP_KEY_EXEC, DesktopEntryError::BadExec);
    if (!exec) {
        return failure(exec.error());
    }
    if (!*exec) {
        return failure(DesktopEntryError::NoExec);
    }
    auto arguments = execArguments(**exec);
    if (!arguments) {
        return failure(arguments.error());
    }
    return DesktopEntry(localeName(file), std::move(*arguments));
}

std::expected<DesktopEntry, DesktopEntryError> DesktopEntry::fromText(std::string_view text) {
    const KeyFile file(g_key_file_new());
    GlibError error;
    if (g_key_file_load_from_data(file.get(), text.data(), text.size(), G_KEY_FILE_NONE,
                                  error.out()) == FALSE) {
        return failure(DesktopEntryError::Malformed);
    }
    return fromKeyFile(file.get());
}

}  // namespace launch
