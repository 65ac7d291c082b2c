// The script log: recording, its limit and error 11, the no-recording flag, and the log commands.
#include "logic_fixture.h"

namespace {
class ScriptLogTest : public LogicTest {
 protected:
  // What the room change does: an empty log, recording on.
  void recording_on() {
    script_reset(g);
    g.logic.script.recording = true;
  }
  const ScriptLog& log() const { return g.logic.script; }
  std::vector<uint8_t> entries() const {
    return {log().buffer.begin(), log().buffer.begin() + 2 * log().count};
  }
};

TEST_F(ScriptLogTest, NothingIsRecordedBeforeRecordingIsOn) {
  for (int i = 0; i < 60; ++i) script_record(g, ScriptEvent::load_picture, uint8_t(i));
  EXPECT_EQ(log().count, 0);
  EXPECT_TRUE(log().buffer.empty());
}

TEST_F(ScriptLogTest, RecordsCodeAndValue) {
  recording_on();
  ASSERT_EQ(log().buffer.size(), 100u);  // 50 entries of 2 bytes
  script_record(g, ScriptEvent::load_picture, 7);
  script_record(g, ScriptEvent::load_view, 300 & 0xFF);
  EXPECT_EQ(entries(), (std::vector<uint8_t>{2, 7, 1, 44}));
  EXPECT_EQ(log().largest, 2);
}

TEST_F(ScriptLogTest, FullLogRaisesError11WithTheLargestCount) {
  run(LogicBuilder().cmd("cmd.script.size", {2}).ret());
  recording_on();
  script_record(g, ScriptEvent::load_view, 1);
  script_record(g, ScriptEvent::load_view, 2);
  try {
    script_record(g, ScriptEvent::load_view, 3);
    FAIL() << "the third event fitted into a log of 2";
  } catch (const GameErrorUnwind& e) {
    EXPECT_EQ(e.code, 11);
    EXPECT_EQ(e.value, 2);
  }
  EXPECT_EQ(var(17), 11);
  EXPECT_EQ(var(18), 2);
  EXPECT_EQ(log().count, 2);
}

TEST_F(ScriptLogTest, SizeNeverGrowsTheBufferOnceMade) {
  recording_on();  // made for 50 entries
  run(LogicBuilder().cmd("cmd.script.size", {200}).ret());
  EXPECT_EQ(log().buffer.size(), 100u);
  for (int i = 0; i < 50; ++i) script_record(g, ScriptEvent::load_view, uint8_t(i));
  EXPECT_THROW(script_record(g, ScriptEvent::load_view, 50), GameErrorUnwind);
  EXPECT_EQ(var(18), 50);
}

TEST_F(ScriptLogTest, Flag7RecordsNothingAndNeverOverflows) {
  run(LogicBuilder().cmd("cmd.script.size", {1}).ret());
  recording_on();
  flag_set(g.state, kFlagNoScriptLog);
  for (int i = 0; i < 10; ++i) script_record(g, ScriptEvent::load_view, uint8_t(i));
  EXPECT_EQ(log().count, 0);
  EXPECT_EQ(log().largest, 0);
}

TEST_F(ScriptLogTest, Unknown172DropsWhatWasLoggedSince171) {
  recording_on();
  script_record(g, ScriptEvent::load_picture, 1);
  run(LogicBuilder().cmd("cmd.unknown.171").ret());
  script_record(g, ScriptEvent::load_view, 2);
  script_record(g, ScriptEvent::load_view, 3);
  EXPECT_EQ(log().count, 3);
  run(LogicBuilder().cmd("cmd.unknown.172").ret());
  EXPECT_EQ(log().count, 1);
  script_record(g, ScriptEvent::load_sound, 9);  // written where the dropped entries were
  EXPECT_EQ(entries(), (std::vector<uint8_t>{2, 1, 3, 9}));
  EXPECT_EQ(log().largest, 3);
}

// A room change between the two empties the log: 172 then keeps the new room's entries
// whole instead of going back to the count of the room before.
TEST_F(ScriptLogTest, Unknown172AfterTheLogWasEmptiedKeepsWhatIsThere) {
  recording_on();
  for (int i = 0; i < 5; ++i) script_record(g, ScriptEvent::load_view, uint8_t(i));
  run(LogicBuilder().cmd("cmd.unknown.171").ret());
  recording_on();  // the next room
  script_record(g, ScriptEvent::load_picture, 9);
  run(LogicBuilder().cmd("cmd.unknown.172").ret());
  EXPECT_EQ(entries(), (std::vector<uint8_t>{2, 9}));
  // A stamp of four entries and one more load, then 172: the stamp stays whole.
  script_record_stamp(g, {1, 0, 0, 10, 100, 0, 4});
  script_record(g, ScriptEvent::load_view, 3);
  run(LogicBuilder().cmd("cmd.unknown.172").ret());
  EXPECT_EQ(log().count, 6);
  // A 171 in this room counts again.
  run(LogicBuilder().cmd("cmd.unknown.171").ret());
  script_record(g, ScriptEvent::load_view, 4);
  run(LogicBuilder().cmd("cmd.unknown.172").ret());
  EXPECT_EQ(log().count, 6);
}

TEST_F(ScriptLogTest, ResetEmptiesTheLog) {
  recording_on();
  script_record(g, ScriptEvent::load_view, 1);
  script_reset(g);
  EXPECT_EQ(log().count, 0);
  EXPECT_EQ(log().largest, 1);
}
}  // namespace
