#pragma once
// The system input queue as a log line per insert, in a log shared with the desktop's waits,
// so a test sees the events in order with the time between them. It takes every event unless
// told to refuse, and converts texts as code page 936 does.
#include "fakes/utf16_conversion.h"
#include "player/system_input.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarnwick::testing {

class RecordingSystemInput : public SystemInput {
  public:
    explicit RecordingSystemInput(std::vector<std::string>& log) : log_(log) {}

    std::vector<std::vector<InputEvent>> inserts;
    // How many events the system takes from now on, before it refuses the rest.
    size_t accepting = SIZE_MAX;
    bool outranked = false;
    // Runs after each insert, as another thread would act meanwhile.
    std::function<void()> onInsert;
    std::map<int32_t, uint16_t> scanCodes{{13, 0x1C}, {65, 0x1E}, {37, 0x4B}, {46, 0x53}};

    size_t insert(std::span<const InputEvent> events) override {
        inserts.emplace_back(events.begin(), events.end());
        std::string line = "insert";
        for (const InputEvent& e : events)
            line += (&e == events.data() ? " " : ", ") + describe(e);
        log_.push_back(line);
        const size_t taken = std::min(events.size(), accepting);
        accepting -= taken;
        if (onInsert)
            onInsert();
        return taken;
    }
    uint16_t scanCodeOf(int32_t key) override {
        const auto found = scanCodes.find(key);
        return found == scanCodes.end() ? 0 : found->second;
    }
    std::u16string unitsOf(const std::string& text) override { return gbkToUtf16(text); }
    bool foregroundOutranksUs() override { return outranked; }

    static std::string describe(const InputEvent& e) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%x", unsigned(e.code));
        switch (e.kind) {
        case InputEvent::Kind::key:
            std::snprintf(hex, sizeof hex, "%x", unsigned(e.scanCode));
            return "key " + std::to_string(e.code) + " scan " + hex + (e.extended ? " ext" : "") +
                   (e.up ? " up" : " down");
        case InputEvent::Kind::unit:
            return std::string("unit ") + hex + (e.up ? " up" : " down");
        case InputEvent::Kind::wheel:
            return "wheel " + std::to_string(e.wheelDelta);
        }
        return {};
    }

  private:
    std::vector<std::string>& log_;
};

} // namespace tarnwick::testing
