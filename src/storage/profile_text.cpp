/*
 * Reads and edits profile text by splitting it into lines, finding the wanted section and key, and
 * splicing a new value into the otherwise untouched text. Every function is a template on the
 * character type, instantiated for char and char16_t by the four public overloads. locate does the
 * one scan both operations share: it marks the matching section's header, its last non-blank line
 * and the key's line. valueIn reads the value off that line. withValue rewrites that line, inserts
 * a new entry after the section's last entry, or appends a new section.
 */
#include "storage/profile_text.h"

#include "storage/gbk_case.h"

#include <vector>

namespace tarnwick {
namespace {

// One parser for the two encodings a profile file comes in: GBK bytes and UTF-16.
template <class Ch> using View = std::basic_string_view<Ch>;
template <class Ch> using Text = std::basic_string<Ch>;

template <class Ch> bool isBlank(Ch c) {
    return c == ' ' || c == '\t';
}

template <class Ch> View<Ch> trimBlanks(View<Ch> s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

struct Line {
    size_t begin;      // first byte of the line
    size_t contentEnd; // before the line end
    size_t end;        // after the line end
};

// Only LF ends a line: a CR just before it is left out of the content, while a lone CR stays in
// it. For example, "a\r\nb" gives {0,1,3} and {3,4,4}, and empty text gives no lines at all.
template <class Ch> std::vector<Line> splitLines(View<Ch> text) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == View<Ch>::npos ? text.size() : nl + 1;
        size_t contentEnd = nl == View<Ch>::npos ? text.size() : nl;
        if (contentEnd > pos && text[contentEnd - 1] == '\r')
            --contentEnd;
        lines.push_back({pos, contentEnd, end});
        pos = end;
    }
    return lines;
}

// The section name of a "[name]" line, or nothing for any other line.
template <class Ch> std::optional<View<Ch>> sectionName(View<Ch> content) {
    content = trimBlanks(content);
    if (content.empty() || content.front() != '[')
        return std::nullopt;
    content.remove_prefix(1);
    // With no closing bracket, the rest of the line is the name, so "[ Main " gives "Main".
    return trimBlanks(content.substr(0, content.find(']')));
}

template <class Ch> struct Entry {
    View<Ch> key;
    View<Ch> value;
};

template <class Ch> Entry<Ch> parseEntry(View<Ch> content) {
    content = trimBlanks(content);
    const size_t eq = content.find('=');
    if (eq == View<Ch>::npos)
        return {content, {}};
    return {trimBlanks(content.substr(0, eq)), trimBlanks(content.substr(eq + 1))};
}

template <class Ch> View<Ch> unquote(View<Ch> v) {
    // Only a matching pair is removed: 'x' gives x, while a value opened by ' and closed by "
    // stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Ends the text's last line where it lacks a line end, so what is appended starts a line of its
// own; a last line ending in a lone CR gets only the LF its line end lacks.
template <class Ch> void endLastLine(Text<Ch>& text) {
    if (text.empty() || text.back() == '\n')
        return;
    if (text.back() != '\r')
        text.push_back('\r');
    text.push_back('\n');
}

struct Location {
    std::optional<size_t> sectionLine;
    std::optional<size_t> keyLine;
    size_t lastEntryLine = 0; // the header or the section's last non-blank line
};

template <class Ch>
Location locate(View<Ch> text, const std::vector<Line>& lines, View<Ch> section, View<Ch> key) {
    Location where;
    bool inSection = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        View<Ch> content = text.substr(lines[i].begin, lines[i].contentEnd - lines[i].begin);
        if (auto name = sectionName(content)) {
            // A later section header ends the search, so a second section of the same name is
            // never looked at.
            if (inSection)
                break;
            if (equalIgnoringCase(*name, section)) {
                inSection = true;
                where.sectionLine = i;
                where.lastEntryLine = i;
            }
            continue;
        }
        // Blank lines are skipped without moving lastEntryLine, so a new key lands above the blank
        // lines that end a section.
        if (!inSection || trimBlanks(content).empty())
            continue;
        where.lastEntryLine = i;
        // Any non-blank line counts as an entry, including one without "=".
        if (equalIgnoringCase(parseEntry(content).key, key)) {
            where.keyLine = i;
            break;
        }
    }
    return where;
}

template <class Ch> std::optional<Text<Ch>> valueIn(View<Ch> text, View<Ch> section, View<Ch> key) {
    const auto lines = splitLines(text);
    const Location where = locate(text, lines, section, key);
    if (!where.keyLine)
        return std::nullopt;
    const Line& line = lines[*where.keyLine];
    const Entry entry = parseEntry(text.substr(line.begin, line.contentEnd - line.begin));
    return Text<Ch>(unquote(entry.value));
}

template <class Ch>
Text<Ch> withValue(View<Ch> text, View<Ch> section, View<Ch> key, View<Ch> value) {
    const auto lines = splitLines(text);
    const Location where = locate(text, lines, section, key);
    const Ch lineEnd[] = {'\r', '\n', 0};
    const Ch equals[] = {'=', 0};
    Text<Ch> entryLine = Text<Ch>(key) + equals + Text<Ch>(value);
    Text<Ch> out;
    if (where.keyLine) {
        const Line& line = lines[*where.keyLine];
        const View<Ch> content = text.substr(line.begin, line.contentEnd - line.begin);
        // The line's own key spelling is kept. Blanks before the key and around "=" are dropped
        // along with the old value, so "  Key = 'old'" becomes "Key=new".
        const View<Ch> ownKey = parseEntry(content).key;
        out.append(text.substr(0, line.begin));
        out.append(ownKey).append(equals).append(value);
        // Copying resumes at the old content end, so the line's own CR LF or lone LF is kept.
        out.append(text.substr(line.contentEnd));
        return out;
    }
    if (where.sectionLine) {
        const Line& after = lines[where.lastEntryLine];
        out.append(text.substr(0, after.end));
        // Needed when the section's last entry is the text's last line and lacks a line end;
        // without it, the new entry would join that line.
        endLastLine(out);
        out.append(entryLine).append(lineEnd);
        out.append(text.substr(after.end));
        return out;
    }
    out.append(text);
    endLastLine(out);
    // A missing section is appended, opened by a "[section]" line, with the key's one entry below
    // it.
    out.push_back('[');
    out.append(section).push_back(']');
    out.append(lineEnd).append(entryLine).append(lineEnd);
    return out;
}

} // namespace

std::optional<std::string> profileValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    return valueIn(text, section, key);
}

std::optional<std::u16string> profileValue(std::u16string_view text, std::u16string_view section,
                                           std::u16string_view key) {
    return valueIn(text, section, key);
}

std::string withProfileValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value) {
    return withValue(text, section, key, value);
}

std::u16string withProfileValue(std::u16string_view text, std::u16string_view section,
                                std::u16string_view key, std::u16string_view value) {
    return withValue(text, section, key, value);
}

} // namespace tarnwick
