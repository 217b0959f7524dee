#include "editor/editor_controller.h"
#include "fakes/fake_fields.h"
#include "fakes/fake_top_level_windows.h"
#include "recorder/record_command.h"
#include "recorder/recording_host.h"
#include "storage/memory_table.h"
#include "storage/script_step.h"
#include "support/tray_tips.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;

// Everything the recording does around it, in order.
using Log = std::vector<std::string>;

class FakeHooks : public InputHooks {
  public:
    explicit FakeHooks(Log& log) : log_(log) {}
    GestureLimits gestureLimits() const override { return {}; }
    bool start(RecordSink& sink) override {
        log_.push_back("hooks in");
        sink_ = refuse ? nullptr : &sink;
        return !refuse;
    }
    void stopSoon(std::function<void()> then) override {
        log_.push_back("stop asked");
        pending_ = std::move(then);
    }
    // The system delivers an event; gives whether the sink kept it from its program.
    bool deliver(const RecordEvent& event) { return sink_ && sink_->onEvent(event); }
    // The stop goes through once the hook has returned.
    void removeNow() {
        log_.push_back("hooks out");
        sink_ = nullptr;
        std::function<void()> then = std::move(pending_);
        if (then)
            then();
    }

    bool refuse = false;

  private:
    Log& log_;
    RecordSink* sink_ = nullptr;
    std::function<void()> pending_;
};

class FakeHost : public RecordingHost, public RecordShell {
  public:
    explicit FakeHost(Log& log) : log_(log) {}
    void enterRecording(const std::string& tip) override { log_.push_back("host enter " + tip); }
    void leaveRecording() override { log_.push_back("host leave"); }
    void hideEditor() override { log_.push_back("editor hidden"); }
    void showEditor() override { log_.push_back("editor shown"); }
    void setStatusText(const std::string& text) override { log_.push_back("status " + text); }

  private:
    Log& log_;
};

RecordEvent keyDown(int64_t t, int32_t code, std::string text = {}, HeldModifiers held = {}) {
    RecordEvent e;
    e.kind = RecordEventKind::keyDown;
    e.timeMs = t;
    e.x = 3;
    e.y = 4;
    e.keyCode = code;
    e.text = std::move(text);
    e.modifiers = held;
    return e;
}

class RecordCommandTest : public ::testing::Test {
  protected:
    Log log;
    FakeHooks hooks{log};
    FakeHost host{log};
    MemoryTable steps{step::columnCount};
    testing::FakeTextField confirm{confirmChangeCaption};
    testing::FakeTopLevelWindows windows;
    testing::FakeCheckField followWindow{false};
    RecordCommand command{{hooks, host, host, steps, confirm, {windows, followWindow}}};
};

TEST_F(RecordCommandTest, RecordsUntilF12AndAppendsTheStepsInTheAddingState) {
    appendStep(steps, ScriptStep::withDefaults("1,1"));
    command.onRecordClicked();
    EXPECT_TRUE(command.isRecording());
    EXPECT_THAT(log, ElementsAre("host enter " + std::string(trayTips::recording), "editor hidden",
                                 "hooks in"));
    log.clear();

    EXPECT_FALSE(hooks.deliver(keyDown(1000, 65, "a")));
    EXPECT_FALSE(hooks.deliver(keyDown(1100, 67, "\x03", {.ctrl = true})));
    EXPECT_FALSE(hooks.deliver(keyDown(1200, 13)));
    EXPECT_TRUE(hooks.deliver(keyDown(1300, stopRecordingKeyCode))) << "F12 reaches no program";
    // The key repeats and more input arrives before the hooks are out: none of it is recorded.
    EXPECT_TRUE(hooks.deliver(keyDown(1350, stopRecordingKeyCode)));
    EXPECT_FALSE(hooks.deliver(keyDown(1360, 66, "b")));
    EXPECT_EQ(steps.rowCount(), 1) << "nothing is added while the hooks are in";
    hooks.removeNow();

    EXPECT_FALSE(command.isRecording());
    EXPECT_THAT(log, ElementsAre("stop asked", "hooks out", "host leave", "editor shown",
                                 "status 已录制 2 个步骤，1 个按键未录制"));
    ASSERT_EQ(steps.rowCount(), 3);
    EXPECT_EQ(readStep(steps, 0), ScriptStep::withDefaults("1,1"));
    EXPECT_EQ(readStep(steps, 1)[step::text], "a");
    EXPECT_EQ(readStep(steps, 2)[step::key], "13");
    EXPECT_EQ(confirm.text(), confirmSaveCaption);
}

TEST_F(RecordCommandTest, ARecordingWithNothingLeftOutSaysOnlyTheSteps) {
    command.onRecordClicked();
    hooks.deliver(keyDown(1300, stopRecordingKeyCode));
    hooks.removeNow();
    EXPECT_EQ(log.back(), "status 已录制 0 个步骤");
    EXPECT_EQ(steps.rowCount(), 0);

    // A second recording starts from nothing.
    command.onRecordClicked();
    hooks.deliver(keyDown(100, 9));
    hooks.deliver(keyDown(300, stopRecordingKeyCode));
    hooks.removeNow();
    EXPECT_EQ(log.back(), "status 已录制 1 个步骤");
}

TEST_F(RecordCommandTest, RefusedHooksBringTheEditorBackAndSaySo) {
    hooks.refuse = true;
    command.onRecordClicked();
    EXPECT_FALSE(command.isRecording());
    EXPECT_THAT(log, ElementsAre("host enter " + std::string(trayTips::recording), "editor hidden",
                                 "hooks in", "host leave", "editor shown", "status 无法开始录制"));
    EXPECT_EQ(confirm.text(), confirmChangeCaption);
}

RecordEvent mouseEvent(RecordEventKind kind, int64_t t, int32_t x, int32_t y) {
    RecordEvent e;
    e.kind = kind;
    e.timeMs = t;
    e.x = x;
    e.y = y;
    return e;
}

TEST_F(RecordCommandTest, WhileTheBoxIsCheckedRowsTakeTheWindowUnderTheirEventAsItHappened) {
    constexpr RecordEventKind buttonDown = RecordEventKind::buttonDown;
    constexpr RecordEventKind buttonUp = RecordEventKind::buttonUp;
    constexpr RecordEventKind move = RecordEventKind::move;
    followWindow.setChecked(true);
    windows.windows = {{"a.exe", "A", {0, 0, 96}}, {"b.exe", "B", {200, 0, 120}}};
    command.onRecordClicked();
    hooks.deliver(mouseEvent(buttonDown, 100, 10, 10));
    hooks.deliver(mouseEvent(buttonUp, 150, 10, 10));
    windows.windows[0].place = {50, 50, 96}; // the click closed or moved its window
    hooks.deliver(mouseEvent(buttonDown, 300, 210, 10));
    hooks.deliver(mouseEvent(move, 400, 250, 40));
    hooks.deliver(mouseEvent(buttonUp, 500, 260, 50));
    const int lookups = windows.pointLookups;
    hooks.deliver(mouseEvent(move, 600, 20, 20)); // no button held: no row, no lookup
    EXPECT_EQ(windows.pointLookups, lookups);
    hooks.deliver(keyDown(700, 13)); // at 3,4: on the desktop now
    hooks.deliver(keyDown(800, stopRecordingKeyCode));
    hooks.removeNow();

    std::vector<std::string> cells;
    for (int row = 0; row < steps.rowCount(); ++row)
        cells.push_back(steps.cellText(row, step::position) + " " +
                        steps.cellText(row, step::window));
    EXPECT_THAT(cells, ElementsAre("10,10 a.exe|10,10|96|A", "210,10 b.exe|10,10|120|B",
                                   "250,40 b.exe|50,40|120|B", "260,50 b.exe|60,50|120|B", "3,4 "));
}

TEST_F(RecordCommandTest, WithTheBoxUncheckedRowsHaveNoWindowCell) {
    windows.windows = {{"a.exe", "A", {0, 0, 96}}};
    command.onRecordClicked();
    hooks.deliver(mouseEvent(RecordEventKind::buttonDown, 100, 10, 10));
    hooks.deliver(mouseEvent(RecordEventKind::buttonUp, 150, 10, 10));
    hooks.deliver(keyDown(800, stopRecordingKeyCode));
    hooks.removeNow();
    ASSERT_EQ(steps.rowCount(), 1);
    EXPECT_EQ(steps.cellText(0, step::window), "");
    EXPECT_EQ(windows.pointLookups, 0);
}

} // namespace
} // namespace tarnwick
