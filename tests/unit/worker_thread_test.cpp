/*
 * Tests WorkerThread, which creates one thread through a set of thread primitives. The thread
 * pauses for an initial delay, then calls a routine with a fixed parameter, pausing for the
 * interval after each call until a wake ends it. Stop, suspend, resume, terminate and destroy work
 * on that thread. The scripted primitives run the thread body synchronously in runThread and
 * record every pause, wait timeout and handle close. They can fail creation, waking, suspending,
 * resuming or terminating, wake during a chosen pause, or keep the thread busy so that waits time
 * out.
 */
#include "fakes/scripted_thread_primitives.h"
#include "support/worker_thread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WorkerThreadTest : public ::testing::Test {
  protected:
    // A routine that asks for a stop on its n-th call, as the owning thread could at any time.
    WorkerRoutine stopOnCall(size_t n) {
        return [this, n](uint32_t parameter) {
            calls.push_back(parameter);
            if (calls.size() == n) {
                EXPECT_EQ(worker.stop(1000, true), 0);
            }
        };
    }
    // Every handle the worker created was closed exactly once.
    void expectEachHandleClosedOnce(size_t handles) {
        EXPECT_EQ(threads.closes.size(), handles);
        for (const auto& [handle, closes] : threads.closes)
            EXPECT_EQ(closes, 1) << "handle " << handle;
    }

    testing::ScriptedThreadPrimitives threads;
    WorkerThread worker{threads};
    std::vector<uint32_t> calls;
};

// The arguments are routine, interval, delay and parameter, as the recorded pauses show. The
// sequence is pause 250, call, pause 1000, call, pause 1000, and then the third call stops the
// thread.
TEST_F(WorkerThreadTest, PausesTheDelayThenCallsTheRoutineAfterEveryInterval) {
    const ThreadHandle handle = worker.start(stopOnCall(3), 1000, 250, 123);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(worker.thread(), handle);
    threads.runThread();
    EXPECT_THAT(calls, ElementsAre(123u, 123u, 123u));
    // The stop asked for during the third call ends the thread before a third pause.
    EXPECT_THAT(threads.pauses, ElementsAre(250, 1000, 1000));
    EXPECT_EQ(worker.thread(), 0u);
    worker.destroy();
    expectEachHandleClosedOnce(1);
}

// The second start keeps the running thread's routine, interval and parameter; its own routine
// would fail the test if it were ever called.
TEST_F(WorkerThreadTest, SecondStartReturnsTheRunningHandleAndKeepsItsSettings) {
    const ThreadHandle first = worker.start(stopOnCall(2), 1000, 0, 1);
    const ThreadHandle second = worker.start([](uint32_t) { FAIL(); }, 5, 7, 2);
    EXPECT_EQ(second, first);
    EXPECT_EQ(worker.interval(), 1000);
    threads.runThread();
    EXPECT_THAT(calls, ElementsAre(1u, 1u));
    EXPECT_THAT(threads.pauses, ElementsAre(0, 1000));
}

// Only the last value set during a call counts. The pause after the first call is 1000, not 0, and
// the leading 0 is the default delay.
TEST_F(WorkerThreadTest, AnIntervalSetInsideTheRoutineRulesTheNextPause) {
    worker.start(
        [this](uint32_t) {
            calls.push_back(0);
            worker.setInterval(0);
            worker.setInterval(1000);
            if (calls.size() == 2)
                worker.stop(1000, true);
        },
        50);
    threads.runThread();
    EXPECT_THAT(threads.pauses, ElementsAre(0, 1000));
}

// The first pause is the initial delay, so a wake in the third pause comes after two calls.
TEST_F(WorkerThreadTest, AWakeInAPauseEndsTheThreadThere) {
    threads.wakeDuringPause = 3;
    worker.start([this](uint32_t) { calls.push_back(0); }, 1000);
    threads.runThread();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(worker.thread(), 0u);
}

// A wake during the delay ends the thread before any call. The next start makes a new handle, and
// destroy leaves both handles closed once each.
TEST_F(WorkerThreadTest, AWakeInTheInitialDelayEndsTheThreadAndAllowsANewStart) {
    threads.wakeDuringPause = 1;
    const ThreadHandle first = worker.start([this](uint32_t) { calls.push_back(0); }, 1000, 500);
    threads.runThread();
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(worker.thread(), 0u);

    const ThreadHandle second = worker.start(stopOnCall(1), 1000);
    EXPECT_NE(second, first);
    threads.runThread();
    EXPECT_EQ(calls.size(), 1u);
    worker.destroy();
    expectEachHandleClosedOnce(2);
}

// An exception from the routine does not end the thread. The next call still comes after the
// pause, and that call stops it.
TEST_F(WorkerThreadTest, ARoutineThatThrowsIsCalledAgainAfterThePause) {
    worker.start(
        [this](uint32_t) {
            calls.push_back(0);
            if (calls.size() == 1)
                throw std::runtime_error("lost");
            worker.stop(1000, true);
        },
        10);
    threads.runThread();
    EXPECT_EQ(calls.size(), 2u);
}

// A failed creation stores no handle, so stop has no thread (-1) and a later start creates one
// normally.
TEST_F(WorkerThreadTest, FailedCreationGivesNoThreadAndTheNextStartTriesAgain) {
    threads.failCreate = true;
    EXPECT_EQ(worker.start(stopOnCall(1)), 0u);
    EXPECT_EQ(worker.thread(), 0u);
    EXPECT_EQ(worker.stop(), -1);
    threads.failCreate = false;
    EXPECT_NE(worker.start(stopOnCall(1)), 0u);
}

// After the thread has ended on its own, stop again finds no thread.
TEST_F(WorkerThreadTest, StopWithoutThreadGivesMinusOne) {
    EXPECT_EQ(worker.stop(), -1);
    worker.start(stopOnCall(1));
    threads.runThread();
    EXPECT_EQ(worker.stop(), -1);
}

// The stop passes its timeout to the wait and closes the handle. The destroy that follows must not
// close it a second time.
TEST_F(WorkerThreadTest, StopWaitsForTheEndAndClosesTheHandleOnce) {
    worker.start([this](uint32_t) { calls.push_back(0); }, 1000);
    EXPECT_EQ(worker.stop(300), waitSignalled);
    EXPECT_THAT(threads.waitTimeouts, ElementsAre(300u));
    EXPECT_EQ(worker.thread(), 0u);
    worker.destroy();
    expectEachHandleClosedOnce(1);
}

// When the wait times out, the handle is kept and left open, so a later stop or destroy can still
// reach the thread.
TEST_F(WorkerThreadTest, StopGivesTheTimeoutWhileTheRoutineKeepsTheThreadBusy) {
    threads.busy = true;
    const ThreadHandle handle = worker.start([](uint32_t) {}, 1000);
    EXPECT_EQ(worker.stop(), waitTimedOut);
    EXPECT_EQ(worker.thread(), handle);
    EXPECT_THAT(threads.closes, IsEmpty());
}

// An error from queuing the wake is returned as it stands, and the thread is kept.
TEST_F(WorkerThreadTest, StopReportsAWakeThatCannotBeQueued) {
    const ThreadHandle handle = worker.start(stopOnCall(1));
    threads.wakeError = 6;
    EXPECT_EQ(worker.stop(), 6);
    EXPECT_EQ(worker.thread(), handle);
}

// After the failed stop the thread runs as usual: two calls, then the wake in the third pause.
TEST_F(WorkerThreadTest, AStopThatFailedLeavesTheThreadCalling) {
    worker.start([this](uint32_t) { calls.push_back(0); }, 1000);
    threads.wakeError = 6;
    worker.stop();
    threads.wakeError = 0;
    threads.wakeDuringPause = 3;
    threads.runThread();
    EXPECT_EQ(calls.size(), 2u);
}

// Even when the wake is used up at once, before the body runs, the stop still ends the thread with
// no call made.
TEST_F(WorkerThreadTest, AStopWhoseWakeIsSpentAtOnceStillEndsTheThread) {
    threads.wakeSpentAtOnce = true;
    worker.start([this](uint32_t) { calls.push_back(0); }, 1000);
    EXPECT_EQ(worker.stop(), waitSignalled);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_EQ(worker.thread(), 0u);
}

// A stop on a suspended thread resumes it first, so the suspend count drops back to 0. Resume then
// reports false because no thread remains.
TEST_F(WorkerThreadTest, StopResumesASuspendedThreadFirst) {
    worker.start([](uint32_t) {}, 1000);
    ASSERT_TRUE(worker.suspend());
    EXPECT_EQ(worker.stop(1000, true), 0);
    EXPECT_EQ(threads.suspendCount, 0);
    EXPECT_FALSE(worker.resume());
}

// If that resume fails, stop gives -2 and the suspension is left in place.
TEST_F(WorkerThreadTest, StopGivesMinusTwoWhenTheSuspendedThreadCannotBeResumed) {
    worker.start([](uint32_t) {}, 1000);
    ASSERT_TRUE(worker.suspend());
    threads.failResume = true;
    EXPECT_EQ(worker.stop(), -2);
    EXPECT_EQ(threads.suspendCount, 1);
}

// The worker holds at most one suspension. A second suspend and an unpaired resume both report
// false and leave the count unchanged.
TEST_F(WorkerThreadTest, SuspendAndResumePairUp) {
    EXPECT_FALSE(worker.suspend()) << "no thread";
    worker.start([](uint32_t) {}, 1000);
    EXPECT_FALSE(worker.resume()) << "not suspended";
    EXPECT_TRUE(worker.suspend());
    EXPECT_FALSE(worker.suspend()) << "already suspended";
    EXPECT_EQ(threads.suspendCount, 1);
    EXPECT_TRUE(worker.resume());
    EXPECT_FALSE(worker.resume());
    EXPECT_EQ(threads.suspendCount, 0);
}

// A failed call changes nothing, so the same call succeeds once the fake stops failing.
TEST_F(WorkerThreadTest, FailedSuspendOrResumeReportsFalseAndKeepsTheState) {
    worker.start([](uint32_t) {}, 1000);
    threads.failSuspend = true;
    EXPECT_FALSE(worker.suspend());
    threads.failSuspend = false;
    EXPECT_TRUE(worker.suspend()) << "a failed suspend holds nothing";
    threads.failResume = true;
    EXPECT_FALSE(worker.resume());
    threads.failResume = false;
    EXPECT_TRUE(worker.resume()) << "a failed resume still holds the thread";
}

// Terminate needs a thread. It ends the thread before its body runs, clears the handle, and closes
// it exactly once across the later destroy.
TEST_F(WorkerThreadTest, TerminateEndsTheThreadAndClosesItsHandleOnce) {
    EXPECT_FALSE(worker.terminate());
    const ThreadHandle handle = worker.start([this](uint32_t) { calls.push_back(0); }, 1000);
    EXPECT_TRUE(worker.terminate());
    EXPECT_EQ(worker.thread(), 0u);
    EXPECT_FALSE(threads.bodyRan(handle));
    EXPECT_FALSE(worker.terminate());
    worker.destroy();
    expectEachHandleClosedOnce(1);
}

// A failed terminate keeps the handle and closes nothing.
TEST_F(WorkerThreadTest, FailedTerminateKeepsTheThread) {
    const ThreadHandle handle = worker.start([](uint32_t) {}, 1000);
    threads.failTerminate = true;
    EXPECT_FALSE(worker.terminate());
    EXPECT_EQ(worker.thread(), handle);
    EXPECT_THAT(threads.closes, IsEmpty());
}

// A thread sitting in its pause is woken and waited for, up to shutdownWaitMs.
TEST_F(WorkerThreadTest, DestroyStopsAThreadInItsPause) {
    worker.start([this](uint32_t) { calls.push_back(0); }, 1000);
    worker.destroy();
    EXPECT_EQ(worker.thread(), 0u);
    EXPECT_THAT(threads.waitTimeouts, ElementsAre(WorkerThread::shutdownWaitMs));
    expectEachHandleClosedOnce(1);
}

// When the shutdown wait times out on a busy thread, destroy falls back to terminating it.
TEST_F(WorkerThreadTest, DestroyEndsABusyThreadByForce) {
    threads.busy = true;
    const ThreadHandle handle = worker.start([](uint32_t) {}, 1000);
    worker.destroy();
    EXPECT_EQ(worker.thread(), 0u);
    EXPECT_FALSE(threads.bodyRan(handle));
    expectEachHandleClosedOnce(1);
}

// When terminate also fails, destroy waits without limit, and the fake then lets the body run to
// its end.
TEST_F(WorkerThreadTest, DestroyWaitsForTheEndWhenForceFails) {
    threads.busy = true;
    threads.failTerminate = true;
    const ThreadHandle handle = worker.start([](uint32_t) {}, 1000);
    worker.destroy();
    EXPECT_EQ(threads.waitTimeouts.back(), waitForever);
    EXPECT_TRUE(threads.bodyRan(handle)) << "the thread ended of its own accord";
    expectEachHandleClosedOnce(1);
}

// Leaving the scope runs destroy, which closes the started thread's handle.
TEST_F(WorkerThreadTest, DestructionDestroys) {
    {
        WorkerThread scoped(threads);
        scoped.start([](uint32_t) {}, 1000);
    }
    expectEachHandleClosedOnce(1);
}

} // namespace
} // namespace tarnwick
