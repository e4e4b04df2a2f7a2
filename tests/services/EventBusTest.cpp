// The game event bus: the table check, early events held until the first frame, delivery order.
#include <gtest/gtest.h>

#include <memory>

#include "board/PackInfo.h"
#include "engine/core/Scene.h"
#include "engine/testing/SceneTest.h"
#include "services/GameEventManager.h"

namespace lumo::test {
using namespace lumo::pathgrid;
namespace {

using Bus = GameEventManager;

// Records what reached it, tagged with its name.
struct Listener {
  // The tag is the prefix that tells listeners apart in the shared record, so "a:LevelStarted" and
  // "b:LevelStarted" name who received the event.
  std::string tag;
  // Not owned. Both listeners of the fixture point at the same vector, so the order of its entries
  // is the order of delivery across listeners.
  std::vector<std::string>* seen;
  void On(const std::string& eventId, const engine::Boxed& data) {
    std::string entry = tag + ":" + eventId;
    // The empty check must come first, since events such as LevelStarted carry no items and
    // data[0] would then be out of range. Only an exact int32_t is printed: a payload of 7 gives
    // "a:ActiveLevelCompleted=7", while a PackSelected event leaves just its tag and id.
    if (!data.empty() && engine::IsExactly<int32_t>(data[0]))
      entry += "=" + std::to_string(std::any_cast<int32_t>(data[0]));
    seen->push_back(entry);
  }
};

class EventBusTest : public engine::testing::SceneTest {
 protected:
  void SetUp() override {
    engine::testing::SceneTest::SetUp();
    // No frame has run yet when SetUp ends, so every test starts in the phase where sent events
    // are held. Tests that want immediate delivery call Step() first.
    bus = scene().CreateGameObject("bus")->AddComponent<Bus>();
  }
  // Builds a fresh handler on each call, bound to the listener's address. Unregistering therefore
  // works only because handlers compare by object and method, not by being the same handler
  // instance.
  EventHandler HandlerOf(Listener& l) { return EventHandler::Of(&l, &Listener::On); }

  Bus* bus = nullptr;
  std::vector<std::string> seen;
  Listener a{"a", &seen}, b{"b", &seen};
};

TEST_F(EventBusTest, EarlyEventsWaitForTheFirstFrameAndReachLateHandlers) {
  bus->RegisterEventHandler(Bus::EventId_ActiveLevelCompleted, HandlerOf(a));
  bus->SendEvent(Bus::EventId_ActiveLevelCompleted, {int32_t{7}});
  // No handler for this id yet: lost, without a word.
  bus->SendEvent(Bus::EventId_LevelStarted, {});
  // Registered after the send but before the first frame. The held event goes to the handlers
  // present when it is released, so b receives the 7 as well.
  bus->RegisterEventHandler(Bus::EventId_ActiveLevelCompleted, HandlerOf(b));
  bus->RegisterEventHandler(Bus::EventId_LevelStarted, HandlerOf(b));
  EXPECT_TRUE(seen.empty());
  // The first frame releases the held event. LevelStarted was not held, because it had no handler
  // when it was sent, so b's later registration for it yields nothing.
  Step();
  EXPECT_EQ(seen, (std::vector<std::string>{"a:ActiveLevelCompleted=7", "b:ActiveLevelCompleted=7"}));
  // A second frame must add nothing, which shows that the held events are cleared once they are
  // released.
  Step();
  EXPECT_EQ(seen.size(), 2u) << "delivered exactly once";
  bus->SendEvent(Bus::EventId_LevelStarted, {});
  EXPECT_EQ(seen.back(), "b:LevelStarted") << "after the first frame, delivery is immediate";
  EXPECT_TRUE(harness.logs().empty());
}

// Each case breaks the table in one way: wrong item count, wrong item type or unknown id. Types
// must match exactly: an int64_t 3 is refused where int32_t is declared, and a pointer to const
// PackInfo is refused where a pointer to PackInfo passes. An empty std::any still counts as one
// item, so it fails on type and not on count.
TEST_F(EventBusTest, MalformedEventsAreLoggedAndDropped) {
  struct Case {
    const char* id;
    engine::Boxed data;
    const char* log;
  } cases[] = {
      {Bus::EventId_ActiveLevelCompleted, {}, "Number of data items does not match"},
      {Bus::EventId_ActiveLevelCompleted, {std::string("3")}, "Mismatched data type"},
      {Bus::EventId_ActiveLevelCompleted, {int64_t{3}}, "Mismatched data type"},
      {Bus::EventId_ActiveLevelCompleted, {std::any()}, "Mismatched data type"},
      {Bus::EventId_LevelStarted, {int32_t{1}}, "Number of data items does not match"},
      {Bus::EventId_PackSelected, {std::make_shared<const PackInfo>()}, "Mismatched data type"},
      {"NoSuchEvent", {}, "Event Id does not exists in the data types dictionary, eventId: NoSuchEvent"},
  };
  // Gets past the holding phase, so an event that wrongly passed the check would show up in seen
  // at once.
  Step();
  // Every id needs a handler, even the unknown one, because an event without a handler is dropped
  // silently and the expected log line would not appear.
  for (const char* id :
       {Bus::EventId_ActiveLevelCompleted, Bus::EventId_LevelStarted, Bus::EventId_PackSelected, "NoSuchEvent"}) {
    bus->RegisterEventHandler(id, HandlerOf(a));
  }
  for (const Case& c : cases) {
    // Log texts repeat between cases, so a text search alone could match a line left by an earlier
    // case. Requiring exactly one more line ties the match to this send.
    const size_t before = harness.logs().size();
    bus->SendEvent(c.id, c.data);
    EXPECT_EQ(harness.logs().size(), before + 1) << c.log;
    EXPECT_TRUE(harness.HasLog(std::string("[EventManager] ") + c.log)) << c.log;
    EXPECT_TRUE(harness.HasLog(std::string("eventId: ") + c.id));
  }
  EXPECT_TRUE(seen.empty());
  // Well-formed events of the table pass.
  bus->SendEvent(Bus::EventId_PackSelected, {std::make_shared<PackInfo>()});
  bus->SendEvent(Bus::EventId_ActiveLevelCompleted, {int32_t{3}});
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(EventBusTest, HandlersRunInOrderAndUnregisterByIdentity) {
  Step();
  const char* id = Bus::EventId_StarsIncreased;
  bus->RegisterEventHandler(id, HandlerOf(a));
  bus->RegisterEventHandler(id, HandlerOf(b));
  // The same handler is registered twice on purpose: duplicates are kept, and each one gets its
  // own delivery.
  bus->RegisterEventHandler(id, HandlerOf(a));
  bus->SendEvent(id, {});
  EXPECT_EQ(seen, (std::vector<std::string>{"a:StarsIncreased", "b:StarsIncreased", "a:StarsIncreased"}));
  seen.clear();
  // A freshly made handler naming the same method on the same object removes one of the two.
  bus->UnRegisterEventHandler(id, EventHandler::Of(&a, &Listener::On));
  bus->SendEvent(id, {});
  // Of a, b, a the earlier a was removed; taking out the last one would have left a, b.
  EXPECT_EQ(seen, (std::vector<std::string>{"b:StarsIncreased", "a:StarsIncreased"}));
  seen.clear();
  // The first call removes the remaining a. The second finds no match, and the one after it names
  // an id that has no handlers here; both leave the bus unchanged.
  bus->UnRegisterEventHandler(id, HandlerOf(a));
  bus->UnRegisterEventHandler(id, HandlerOf(a));
  bus->UnRegisterEventHandler(Bus::EventId_LevelStarted, HandlerOf(a));
  bus->SendEvent(id, {});
  EXPECT_EQ(seen, (std::vector<std::string>{"b:StarsIncreased"}));
}

// Handlers that send, register and unregister while an event is being delivered.
struct Reentrant {
  Bus* bus;
  std::vector<std::string>* seen;
  // Counts the deliveries to OnStars. Only the first one registers and sends, so a later
  // StarsIncreased would not add the handlers again.
  int sends = 0;
  void OnStars(const std::string&, const engine::Boxed&) {
    seen->push_back("stars");
    if (sends++ == 0) {
      bus->RegisterEventHandler(Bus::EventId_StarsIncreased, EventHandler::Of(this, &Reentrant::OnLate));
      // Adds twenty handlers under another id while the StarsIncreased delivery is still in
      // progress, so the bus has to cope with its handler storage changing in the middle of a
      // delivery.
      for (int i = 0; i < 20; ++i)
        bus->RegisterEventHandler(Bus::EventId_LevelStarted, EventHandler::Of(this, &Reentrant::OnLevel));
      bus->SendEvent(Bus::EventId_LevelStarted, {});
    }
  }
  void OnLevel(const std::string&, const engine::Boxed&) {
    // Folds consecutive calls into one entry, so the twenty handlers leave a single "level". The
    // empty check guards back().
    if (seen->empty() || seen->back() != "level") seen->push_back("level");
  }
  void OnLate(const std::string&, const engine::Boxed&) { seen->push_back("late"); }
};

TEST_F(EventBusTest, DeliveryIsReentrantAndSeesHandlersAddedOnTheWay) {
  Step();
  Reentrant r{bus, &seen};
  // The bus keeps a handler pointing at the local r, so r has to outlive the last send of the
  // test.
  bus->RegisterEventHandler(Bus::EventId_StarsIncreased, EventHandler::Of(&r, &Reentrant::OnStars));
  bus->SendEvent(Bus::EventId_StarsIncreased, {});
  // The nested event is delivered before the outer delivery goes on to the handler added
  // during it.
  EXPECT_EQ(seen, (std::vector<std::string>{"stars", "level", "late"}));
}

TEST_F(EventBusTest, MalformedEarlyEventsAreDroppedWhenSent) {
  bus->RegisterEventHandler(Bus::EventId_ActiveLevelCompleted, HandlerOf(a));
  bus->SendEvent(Bus::EventId_ActiveLevelCompleted, {std::string("x")});
  // Checked before any frame runs: the table check happens at the send, not when held events are
  // released. The Step() that follows then has nothing to deliver.
  EXPECT_TRUE(harness.HasLog("Mismatched data type"));
  Step();
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace lumo::test
