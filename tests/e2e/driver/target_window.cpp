/*
 * Starts the target program, passing the log path, caption, placement and character lag on its
 * command line. The constructor reads the log's first line to learn the window handle and the tick
 * frequency. events() and waitForEvents re-read the whole log on every call and parse each
 * complete line after the first into a TargetEvent. Nothing is cached, so every call sees what the
 * target has written so far.
 */
#include "driver/target_window.h"

#include "driver/files.h"
#include "driver/program_paths.h"
#include "platform/win32.h"

#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

std::vector<std::string> logLines(const std::filesystem::path& log) {
    std::vector<std::string> lines;
    // A missing or unreadable log reads as empty, so a poll that starts before the target writes
    // simply sees no lines.
    std::istringstream in(readFileBytes(log).value_or(std::string()));
    // A line without its newline is still being written.
    for (std::string line; std::getline(in, line);)
        if (!in.eof())
            lines.push_back(line);
    return lines;
}

bool isButtonEvent(const std::string& kind) {
    return kind.find("button") != std::string::npos;
}

TargetEvent parseEvent(const std::string& line) {
    std::istringstream in(line);
    TargetEvent event;
    in >> event.ticks >> event.kind >> event.sentMs >> std::hex >> event.wParam >> event.lParam;
    // Every kind containing "button" (down, up and dblclk of each button) also carries decimal
    // client x and y.
    if (isButtonEvent(event.kind))
        in >> std::dec >> event.position.x >> event.position.y;
    if (event.kind == "keydown" || event.kind == "syskeydown")
        in >> std::dec >> event.keyHeld;
    // A paste line lists the clipboard's UTF-16 units in hex until the line ends; each unit
    // becomes one wchar_t.
    if (event.kind == "paste")
        for (unsigned unit; in >> std::hex >> unit;)
            event.text += static_cast<wchar_t>(unit);
    return event;
}

std::wstring targetArguments(const std::filesystem::path& log, const std::wstring& caption,
                             Rect placement, milliseconds characterLag) {
    // The log path and caption are quoted so spaces survive. The rect goes as "x,y,width,height"
    // and the lag in milliseconds, e.g. "--rect 100,820,900,180 --lag 0".
    return L"--log \"" + log.wstring() + L"\" --caption \"" + caption + L"\" --rect " +
           std::to_wstring(placement.x) + L"," + std::to_wstring(placement.y) + L"," +
           std::to_wstring(placement.width) + L"," + std::to_wstring(placement.height) +
           L" --lag " + std::to_wstring(characterLag.count());
}

} // namespace

std::ostream& operator<<(std::ostream& out, const TargetEvent& event) {
    // std::dec after the hex fields leaves the caller's stream in decimal.
    out << event.kind << std::hex << " w=" << event.wParam << " l=" << event.lParam << std::dec;
    if (isButtonEvent(event.kind))
        out << " at " << event.position;
    if (event.kind == "keydown")
        out << (event.keyHeld ? " held" : " not held");
    return out;
}

TargetWindow::TargetWindow(const std::wstring& caption, Rect placement, milliseconds characterLag)
    : run_(targetExePath()), log_(run_.directory() / L"target.log") {
    run_.start(targetArguments(log_, caption, placement, characterLag));
    // The first line: "<ticks> start <frequency> <window handle>".
    std::string start;
    // The result is unused: if no first line arrives, start stays empty and the kind check below
    // throws.
    waitUntil([&] {
        const std::vector<std::string> lines = logLines(log_);
        // The assignment inside the condition captures the first line when one is there.
        return !lines.empty() && !(start = lines.front()).empty();
    });
    std::istringstream in(start);
    int64_t ticks = 0;
    std::string kind;
    uintptr_t handle = 0;
    in >> ticks >> kind >> ticksPerSecond_ >> std::hex >> handle;
    window_ = reinterpret_cast<HWND>(handle);
    // Throws if the first line was not a start line or its handle names no live window.
    if (kind != "start" || !IsWindow(window_))
        throw std::runtime_error("the target window did not start");
}

Point TargetWindow::toScreen(Point client) const {
    POINT point{client.x, client.y};
    ClientToScreen(window_, &point);
    return {point.x, point.y};
}

bool TargetWindow::bringToFront() const {
    return waitUntil([&] {
        if (GetForegroundWindow() == window_)
            return true;
        // The system may refuse the request, so it is repeated on every poll until the window is
        // in front or the timeout ends.
        SetForegroundWindow(window_);
        return false;
    });
}

std::vector<TargetEvent> TargetWindow::events() const {
    std::vector<TargetEvent> result;
    const std::vector<std::string> lines = logLines(log_);
    // Starts at 1 to skip the start line.
    for (size_t i = 1; i < lines.size(); ++i)
        result.push_back(parseEvent(lines[i]));
    return result;
}

std::vector<TargetEvent> TargetWindow::waitForEvents(size_t count, milliseconds timeout) const {
    std::vector<TargetEvent> result;
    // On timeout it returns what the last read held, possibly fewer than count events.
    waitUntil([&] { return (result = events()).size() >= count; }, timeout);
    return result;
}

} // namespace e2e
