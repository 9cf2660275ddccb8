#include "blocker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dc {
namespace {

// A blocker that answers as told and records what it was asked.
class FakeBlocker : public SimpleBlocker {
 public:
  std::string_view name() const override { return name_; }
  FakeBlocker(std::string name, bool match, std::vector<QuteCommand> commands,
              std::vector<std::string>& log)
      : name_(std::move(name)), match_(match), commands_(std::move(commands)), log_(log) {}

  std::optional<std::vector<QuteCommand>> find(std::string_view,
                                               const html::Document&) const override {
    log_.push_back(name_ + ".find");
    if (!match_) return std::nullopt;
    return commands_;
  }

 private:
  std::string name_;
  bool match_;
  std::vector<QuteCommand> commands_;
  std::vector<std::string>& log_;
};

// A blocker whose page it is but that cannot give its commands.
class StoppingBlocker : public Blocker {
 public:
  explicit StoppingBlocker(std::vector<std::string>& log) : log_(log) {}
  std::string_view name() const override { return "stopping"; }
  // Overrides decide itself, where FakeBlocker supplies matches and block, because the answer has
  // to carry a stop in place of steps.
  Answer decide(std::string_view, const html::Document&) const override {
    log_.push_back("stopping.decide");
    return {std::nullopt, Stop{"cannot go on", "f.xml:1:2: detail"}, "f.xml"};
  }
  // Gives a line on purpose, so that an empty explanation in the test shows that it was discarded,
  // not that there was none.
  std::vector<std::string> explain(std::string_view, const html::Document&) const override {
    return {"never shown on a stop"};
  }

 private:
  std::vector<std::string>& log_;
};

// Inside this fixture its own name hides the result type, which is why that type is written
// dc::Selection below.
class Selection : public ::testing::Test {
 protected:
  void add(std::string name, bool match, std::vector<QuteCommand> commands = {}) {
    blockers_.push_back(
        std::make_unique<FakeBlocker>(std::move(name), match, std::move(commands), log_));
  }
  // Hands the list of blockers over, so a test that selects again has to add its blockers anew.
  dc::Selection select(bool explain = false) {
    return select_blocker(std::move(blockers_), "https://example.org/", document_, explain);
  }
  std::optional<std::vector<QuteCommand>> run() { return select().steps; }

  html::Document document_ = html::Document::parse("");
  BlockerList blockers_;
  std::vector<std::string> log_;
};

TEST_F(Selection, FirstMatchWinsAndLaterBlockersAreNotAsked) {
  add("a", false);
  add("b", true, {command::JsEval{js::Click{"#b"}}});
  add("c", true, {command::JsEval{js::Click{"#c"}}});
  auto steps = run();
  ASSERT_TRUE(steps.has_value());
  EXPECT_EQ(*steps, std::vector<QuteCommand>{command::JsEval{js::Click{"#b"}}});
  // One call each: the blocker that takes the page is not asked a second time for its commands.
  EXPECT_EQ(log_, (std::vector<std::string>{"a.find", "b.find"}));
}

TEST_F(Selection, NoMatchIsNothingAfterAskingEveryBlocker) {
  add("a", false);
  add("b", false);
  EXPECT_FALSE(run().has_value());
  EXPECT_EQ(log_, (std::vector<std::string>{"a.find", "b.find"}));
}

TEST_F(Selection, AMatchWithNoCommandsIsAnEmptyListNotNothing) {
  add("a", true);
  add("b", true, {command::Timeout{}});
  auto steps = run();
  ASSERT_TRUE(steps.has_value());
  EXPECT_TRUE(steps->empty());
  EXPECT_EQ(log_, (std::vector<std::string>{"a.find"}));
}

TEST_F(Selection, AnEmptyListOfBlockersIsNothing) { EXPECT_FALSE(run().has_value()); }

// A stop ends the selection where it is given: later blockers are not asked, and nothing of the
// blocker that stopped is taken as the page's answer.
TEST_F(Selection, AStopEndsTheSelectionWithoutCommands) {
  for (bool explain : {false, true}) {
    log_.clear();
    add("a", false);
    blockers_.push_back(std::make_unique<StoppingBlocker>(log_));
    add("b", true, {command::Timeout{}});
    dc::Selection selection = select(explain);
    ASSERT_TRUE(selection.stop.has_value()) << explain;
    EXPECT_EQ(selection.stop->message, "cannot go on");
    EXPECT_EQ(selection.stop->place, "f.xml:1:2: detail");
    EXPECT_FALSE(selection.blocker.has_value());
    EXPECT_FALSE(selection.steps.has_value());
    EXPECT_TRUE(selection.explanation.empty());
    EXPECT_EQ(log_, (std::vector<std::string>{"a.find", "stopping.decide"}));
  }
}

}  // namespace
}  // namespace dc
