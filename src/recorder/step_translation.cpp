/*
 * Replays a recording's events, in order, through one Translator that turns them into rows, then
 * works out each row's own waits and turns the rows into steps with recorded intervals. Each
 * button's press is held until its release shows a click, a double click or a drag. A wheel, text
 * or key row stays open, so later input of its kind joins it until any other row is emitted. A
 * press still held at the end is closed by finish. Keys that cannot be replayed as pressed are
 * only counted.
 */
#include "recorder/step_translation.h"

#include "editor/editor_memory.h"
#include "player/fixed_waits.h"
#include "recorder/recorded_pace.h"
#include "storage/marks.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace tarnwick {
namespace {

// Move rows along a drag need this many milliseconds since the last row of any kind, so a
// one-second drag gives at most about 20 of them.
constexpr int64_t moveRowSpacingMs = 50;
// Measured from the previous notch, not from the row's start, so a steady scroll of any length
// stays one row.
constexpr int64_t wheelMergeMs = 1000;
constexpr int32_t notchDelta = 120;
constexpr int32_t processKeyCode = 229; // a key an input method took for its composition

// F12 is absent: it stops the recording and never reaches a row.
constexpr std::array<int32_t, 24> keyRowCodes{
    13,  9,   8,   46,  27,                               // Enter Tab Backspace Delete Esc
    37,  38,  39,  40,  36,  35,  33,  34,                // arrows Home End PgUp PgDn
    112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122 // F1-F11
};
// Skipped outright, neither recorded nor counted as left out.
constexpr std::array<int32_t, 14> modifierAndLockCodes{16,  17,  18, 160, 161, 162, 163,
                                                       164, 165, 91, 92,  20,  144, 145};

template <size_t N> bool isIn(const std::array<int32_t, N>& codes, int32_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A point and the window cell it was recorded with, which goes into its row.
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    std::string windowCell;
    bool operator==(const Point&) const = default;
};

// Inside the rectangle of this width and height centred on the origin.
bool within(const Point& origin, const Point& p, int32_t width, int32_t height) {
    // Width and height are halved by integer division, so 4 allows 2 pixels either way, and 5 also
    // allows 2.
    return std::abs(p.x - origin.x) <= width / 2 && std::abs(p.y - origin.y) <= height / 2;
}

enum class RowKind { button, move, wheel, text, key };

struct Row {
    RowKind kind = RowKind::move;
    int64_t timeMs = 0;
    Point point;
    const char* action = step::mouseMove;
    int32_t wheelDelta = 0;
    std::string text;
    int32_t keyCode = 0;
    int32_t keyCount = 0;
};

Row makeRow(RowKind kind, int64_t timeMs, Point point, const char* action = step::mouseMove) {
    Row row;
    row.kind = kind;
    row.timeMs = timeMs;
    row.point = point;
    row.action = action;
    return row;
}

// The mouse-action names by button: click, double click, press, release.
struct ButtonActions {
    const char* click;
    const char* doubleClick;
    const char* press;
    const char* release;
};
// Built on first use. Rows keep these pointers, and pacing spots a double click by comparing
// pointers, so an action must come from here to be recognised.
const ButtonActions& actionsOf(RecordButton b) {
    static const ButtonActions left{step::mouseActionNames[1], step::mouseActionNames[2],
                                    step::mouseActionNames[3], step::mouseActionNames[4]};
    static const ButtonActions right{step::mouseActionNames[5], step::mouseActionNames[6],
                                     step::mouseActionNames[7], step::mouseActionNames[8]};
    return b == RecordButton::left ? left : right;
}

// Holds the state of one pass: add must see the events in recording order, then finish is called
// once.
class Translator {
  public:
    explicit Translator(const GestureLimits& limits) : limits_(limits) {}

    void add(const RecordEvent& e) {
        const Point p{e.x, e.y, e.windowCell};
        switch (e.kind) {
        case RecordEventKind::buttonDown:
            buttonDown(e.button, p, e.timeMs);
            break;
        case RecordEventKind::buttonUp:
            buttonUp(e.button, p, e.timeMs);
            break;
        case RecordEventKind::move:
            moved(p, e.timeMs);
            break;
        case RecordEventKind::wheel:
            wheel(e.wheelDelta, p, e.timeMs);
            break;
        case RecordEventKind::keyDown:
            keyDown(e, p);
            break;
        }
    }

    // A button still down when the recording stops is let go where the cursor was last seen,
    // so no script ends with a button held.
    Recording finish() {
        // A press that never became a drag turns into a click at its press point; a dragging one
        // gets a release row at the last seen point and time.
        for (const RecordButton b : {RecordButton::left, RecordButton::right}) {
            if (const std::optional<Press>& press = held(b); press && !press->dragging)
                emitClick(b, *press);
            else if (press)
                emit(makeRow(RowKind::button, lastTime_, lastPoint_, actionsOf(b).release));
        }
        return {steps(), leftOut_};
    }

  private:
    struct Press {
        Point point;
        int64_t timeMs = 0;
        bool dragging = false;
        bool secondClick = false; // may complete a double click
    };
    struct Click {
        RecordButton button;
        Point point;
        int64_t timeMs;
        // Index of the click's row, used to check that nothing was emitted after it.
        size_t row;
    };
    // The row that further input of its kind still joins.
    enum class Open { none, wheel, text, key };

    std::optional<Press>& held(RecordButton b) { return held_[b == RecordButton::left ? 0 : 1]; }

    void buttonDown(RecordButton b, Point p, int64_t t) {
        seen(p, t);
        // Any press closes an open wheel, text or key row.
        open_ = Open::none;
        // A second button going down turns a held, still-still other button into a drag, so its
        // press row comes first.
        for (const RecordButton other : {RecordButton::left, RecordButton::right}) {
            if (other != b && held(other) && !held(other)->dragging)
                startDrag(other);
        }
        Press press{p, t};
        // For example, a click pressed at 1000 ms and a press at 1400 ms qualify under the default
        // 500 ms, if the click is still the last row.
        press.secondClick =
            lastClick_ && lastClick_->button == b && lastClick_->row + 1 == rows_.size() &&
            t - lastClick_->timeMs <= limits_.doubleClickMs &&
            within(lastClick_->point, p, limits_.doubleClickWidth, limits_.doubleClickHeight);
        held(b) = press;
    }

    void buttonUp(RecordButton b, Point p, int64_t t) {
        seen(p, t);
        std::optional<Press>& press = held(b);
        if (!press)
            return; // pressed before the recording began
        // A release outside the rectangle makes a drag even with no move between, giving a press
        // row and then a release row.
        if (!press->dragging && !within(press->point, p, limits_.dragWidth, limits_.dragHeight))
            startDrag(b);
        if (press->dragging) {
            emit(makeRow(RowKind::button, t, p, actionsOf(b).release));
        } else if (press->secondClick && lastClick_->row + 1 == rows_.size()) {
            // The first click's row becomes the double click, and the second adds no row; clearing
            // lastClick_ makes a third click start afresh.
            rows_[lastClick_->row].action = actionsOf(b).doubleClick;
            lastClick_.reset();
        } else {
            emitClick(b, *press);
        }
        press.reset();
    }

    void moved(Point p, int64_t t) {
        seen(p, t);
        bool dragging = false;
        for (const RecordButton b : {RecordButton::left, RecordButton::right}) {
            std::optional<Press>& press = held(b);
            if (press && !press->dragging &&
                !within(press->point, p, limits_.dragWidth, limits_.dragHeight))
                startDrag(b);
            dragging = dragging || (press && press->dragging);
        }
        // rows_ is not empty here, since becoming a drag emitted a press row. A move row also
        // needs a point or window cell that differs from the last row's.
        if (dragging && t - rows_.back().timeMs >= moveRowSpacingMs && p != rows_.back().point)
            emit(makeRow(RowKind::move, t, p));
    }

    void wheel(int32_t delta, Point p, int64_t t) {
        seen(p, t);
        if (delta == 0)
            return;
        // Notches at 0, 800 and 1700 ms make one row; one more at 2900 ms starts another, and so
        // does a turn the other way.
        if (open_ == Open::wheel && (delta > 0) == (rows_.back().wheelDelta > 0) &&
            t - lastNotchMs_ <= wheelMergeMs) {
            rows_.back().wheelDelta += delta;
        } else {
            Row row = makeRow(RowKind::wheel, t, p);
            row.wheelDelta = delta;
            emit(std::move(row));
            open_ = Open::wheel;
        }
        lastNotchMs_ = t;
    }

    void keyDown(const RecordEvent& e, Point p) {
        seen(p, e.timeMs);
        const int32_t code = e.keyCode;
        // Returns before touching open_, so Shift held between typed characters does not split a
        // text row.
        if (code == stopRecordingKeyCode || isIn(modifierAndLockCodes, code))
            return;
        const HeldModifiers& m = e.modifiers;
        // Text reported with the input-method key code is not taken as typed.
        const bool typesText = !e.text.empty() && code != processKeyCode;
        const bool keyRow = isIn(keyRowCodes, code);
        // Counting a key also closes the open row.
        if (m.ctrl || m.alt || m.win || (m.shift && keyRow) || !(keyRow || typesText)) {
            ++leftOut_;
            open_ = Open::none;
            return;
        }
        if (keyRow) {
            // Repeats join only while this key's row is the last row.
            if (open_ == Open::key && rows_.back().keyCode == code) {
                ++rows_.back().keyCount;
                return;
            }
            Row row = makeRow(RowKind::key, e.timeMs, p);
            row.keyCode = code;
            row.keyCount = 1;
            emit(std::move(row));
            open_ = Open::key;
            return;
        }
        if (open_ == Open::text) {
            rows_.back().text += e.text;
            return;
        }
        Row row = makeRow(RowKind::text, e.timeMs, p);
        row.text = e.text;
        emit(std::move(row));
        open_ = Open::text;
    }

    // The press row takes the press time and point, not the moment the drag was seen, so it comes
    // before any move rows.
    void startDrag(RecordButton b) {
        Press& press = *held(b);
        press.dragging = true;
        emit(makeRow(RowKind::button, press.timeMs, press.point, actionsOf(b).press));
    }

    void emitClick(RecordButton b, const Press& press) {
        emit(makeRow(RowKind::button, press.timeMs, press.point, actionsOf(b).click));
        lastClick_ = Click{b, press.point, press.timeMs, rows_.size() - 1};
    }

    void emit(Row row) {
        rows_.push_back(std::move(row));
        // Every new row closes the open one; callers that keep theirs open set open_ again
        // afterwards.
        open_ = Open::none;
    }

    void seen(Point p, int64_t t) {
        lastPoint_ = p;
        lastTime_ = t;
    }

    std::vector<ScriptStep> steps() const {
        std::vector<PacedRow> paced;
        for (const Row& row : rows_)
            paced.push_back(pacing(row));
        const std::vector<int32_t> intervals = recordedIntervals(paced);
        std::vector<ScriptStep> steps;
        for (size_t i = 0; i < rows_.size(); ++i)
            steps.push_back(stepOf(rows_[i], intervals[i]));
        return steps;
    }

    static int32_t notches(const Row& row) {
        // Rounds to the nearest notch, never below one: 180 gives 2, 359 gives 3, and 59 gives 1.
        return std::max(1, (std::abs(row.wheelDelta) + notchDelta / 2) / notchDelta);
    }

    PacedRow pacing(const Row& row) const {
        using namespace fixedWait;
        // Every row starts with the run's beforeRow wait, and each kind adds its own.
        PacedRow p{row.timeMs, beforeRow};
        switch (row.kind) {
        case RowKind::button:
            p.fixedBefore += beforeButton;
            if (row.action == actionsOf(RecordButton::left).doubleClick ||
                row.action == actionsOf(RecordButton::right).doubleClick)
                p.fixedAfter = limits_.doubleClickMs;
            break;
        case RowKind::move:
            break;
        case RowKind::wheel:
            p.fixedBefore += beforeNotch;
            // A three-notch row waits beforeNotch twice after its event.
            p.fixedAfter = beforeNotch * (notches(row) - 1);
            break;
        case RowKind::text:
            p.fixedBefore += beforeText + beforeTextEntry;
            break;
        case RowKind::key:
            // A row with keyCount 3 waits an interval before its move, one before the first press
            // and one before each of the 2 further presses.
            p.intervalsBefore = 2;
            p.intervalsAfter = row.keyCount - 1;
            break;
        }
        return p;
    }

    static ScriptStep stepOf(const Row& row, int32_t interval) {
        // Starts from the default step at the row's point, then fills only the fields the row's
        // kind uses.
        ScriptStep s = ScriptStep::withDefaults(positionText({row.point.x, row.point.y}));
        s[step::mouseAction] = row.action;
        s[step::interval] = std::to_string(interval);
        s[step::window] = row.point.windowCell;
        if (row.kind == RowKind::wheel) {
            // A positive delta turns away from the user, stored as wheel up.
            s[step::wheelAction] = row.wheelDelta > 0 ? step::wheelUp : step::wheelDown;
            s[step::wheelCount] = std::to_string(notches(row));
        }
        if (row.kind == RowKind::text)
            s[step::text] = row.text;
        if (row.kind == RowKind::key) {
            s[step::key] = std::to_string(row.keyCode);
            s[step::keyCount] = std::to_string(row.keyCount);
        }
        return s;
    }

    GestureLimits limits_;
    std::vector<Row> rows_;
    std::array<std::optional<Press>, 2> held_;
    // The click that a next press of the same button may turn into a double click.
    std::optional<Click> lastClick_;
    // Which kind of input the last row may still absorb; none after any emit.
    Open open_ = Open::none;
    int64_t lastNotchMs_ = 0;
    // The last point and time seen from any event, where finish releases a still-dragging button.
    Point lastPoint_;
    int64_t lastTime_ = 0;
    int32_t leftOut_ = 0;
};

} // namespace

// An empty event list gives no steps and zero keys left out.
Recording translateRecording(const std::vector<RecordEvent>& events, const GestureLimits& limits) {
    Translator translator(limits);
    for (const RecordEvent& e : events)
        translator.add(e);
    return translator.finish();
}

} // namespace tarnwick
