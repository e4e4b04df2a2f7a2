// Multicast events and handler identity: order, removal by id and by (object, method),
// changes during delivery, destroyed targets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Boxed.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/testing/SceneTest.h"

namespace lumo::test {
using namespace engine;
namespace {

// Exercises events that call a list of handlers, and the boxing of values into type-erased slots.
// Handlers are either plain callables, removed by the id that AddListener returns, or object and
// method pairs built with Handler::Of, which compare equal when rebuilt and so can be removed
// without an id. Small receiver types append to a shared list or count calls, so a test can read
// back who was called, in what order and how often.
struct Recorder {
  std::vector<std::string>* out;
  std::string name;
  void OnValue(int v) { out->push_back(name + std::to_string(v)); }
  void OnOther(int v) { out->push_back(name + "other" + std::to_string(v)); }
};

struct Base {
  virtual ~Base() = default;
  virtual void Hit(int) { ++hits; }
  int hits = 0;
};
struct Mixin {
  virtual ~Mixin() = default;
  int padding = 0;
};
// Mixin comes first and has data of its own, so the Base part does not start where the Derived
// object does, and a Base pointer to it holds a different address.
struct Derived : Mixin, Base {};

// Looks like an engine object: the handler sees its liveness through aliveToken().
struct Living {
  // Handlers share this flag, so it can be cleared while the object itself still exists, which
  // lets a test count calls that should not have come.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  std::shared_ptr<const bool> aliveToken() const { return alive; }
  void Hit(int) { ++hits; }
  int hits = 0;
};

TEST(Event, ListenersRunInOrderAndLeaveById) {
  std::vector<std::string> out;
  Event<int> event;
  int first = event.AddListener([&](int v) { out.push_back("a" + std::to_string(v)); });
  event.AddListener([&](int v) { out.push_back("b" + std::to_string(v)); });
  event.Invoke(1);
  event.RemoveListener(first);
  event.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "b2"}));
  event.RemoveAllListeners();
  event.Invoke(3);
  EXPECT_EQ(out.size(), 3u);
}

TEST(Event, HandlersOfTheSameObjectAndMethodAreEqual) {
  std::vector<std::string> out;
  Recorder r1{&out, "r1:"}, r2{&out, "r2:"};
  using H = Handler<int>;
  EXPECT_EQ(H::Of(&r1, &Recorder::OnValue), H::Of(&r1, &Recorder::OnValue));
  EXPECT_FALSE(H::Of(&r1, &Recorder::OnValue) == H::Of(&r2, &Recorder::OnValue));
  EXPECT_FALSE(H::Of(&r1, &Recorder::OnValue) == H::Of(&r1, &Recorder::OnOther));

  auto lambda = [&](int) {};
  H a(lambda), b(lambda);
  EXPECT_FALSE(a == b);  // two wrappings of a callable are two handlers
  // A copy keeps the identity of the handler it came from, unlike a second wrapping of the same
  // lambda.
  H copy = a;
  EXPECT_EQ(copy, a);
  EXPECT_FALSE(a == H::Of(&r1, &Recorder::OnValue));
}

TEST(Event, SameObjectThroughDifferentBasesIsOneIdentity) {
  Derived d;
  Base* asBase = &d;
  using H = Handler<int>;
  // The two pointers start out with different static types, yet must give one identity; otherwise
  // a listener added through the derived type could not be removed through its base.
  EXPECT_EQ(H::Of(&d, &Base::Hit), H::Of(asBase, &Base::Hit));
  Event<int> event;
  event.AddListener(H::Of(&d, &Base::Hit));
  EXPECT_TRUE(event.RemoveListener(H::Of(asBase, &Base::Hit)));
  event.Invoke(0);
  EXPECT_EQ(d.hits, 0);
}

TEST(Event, RemovingAHandlerByIdentityRemovesOneOccurrence) {
  std::vector<std::string> out;
  Recorder r{&out, "r:"}, other{&out, "o:"};
  Event<int> event;
  event.AddListener(Handler<int>::Of(&r, &Recorder::OnValue));
  event.AddListener(Handler<int>::Of(&other, &Recorder::OnValue));
  event.AddListener(Handler<int>::Of(&r, &Recorder::OnValue));
  event.Invoke(1);
  // The last matching entry goes: r, o, r becomes r, o, which is why the second round reads r:2
  // before o:2. Taking the first match would give o:2, r:2.
  EXPECT_TRUE(event.RemoveListener(Handler<int>::Of(&r, &Recorder::OnValue)));
  event.Invoke(2);
  EXPECT_TRUE(event.RemoveListener(Handler<int>::Of(&r, &Recorder::OnValue)));
  // Both occurrences are gone by now, so removal reports false.
  EXPECT_FALSE(event.RemoveListener(Handler<int>::Of(&r, &Recorder::OnValue)));
  event.Invoke(3);
  EXPECT_EQ(out, (std::vector<std::string>{"r:1", "o:1", "r:1", "r:2", "o:2", "o:3"}));
}

TEST(Event, ChangesDuringDelivery) {
  std::vector<std::string> out;
  Event<int> event;
  // Captured by reference, because the id is known only after the first listener has been added.
  int second = 0;
  event.AddListener([&](int v) {
    out.push_back("first" + std::to_string(v));
    event.RemoveListener(second);
    event.AddListener([&](int w) { out.push_back("late" + std::to_string(w)); });
  });
  second = event.AddListener([&](int v) { out.push_back("second" + std::to_string(v)); });
  event.Invoke(1);
  // The removed listener is skipped even in the delivery under way, while the one added during it
  // waits for the next.
  EXPECT_EQ(out, (std::vector<std::string>{"first1"}));
  out.clear();
  event.Invoke(2);
  // The second round adds another late listener, but just the one from the first round runs, hence
  // a single late2.
  EXPECT_EQ(out, (std::vector<std::string>{"first2", "late2"}));
}

TEST(Event, HandlerOfADestroyedObjectDoesNothing) {
  Living living;
  Event<int> event;
  event.AddListener(Handler<int>::Of(&living, &Living::Hit));
  event.Invoke(0);
  *living.alive = false;
  event.Invoke(0);
  EXPECT_EQ(living.hits, 1);
  // A handler built after the flag was cleared also counts as expired.
  EXPECT_TRUE(Handler<int>::Of(&living, &Living::Hit).expired());
}

struct Listening : Behaviour {
  void Hit(int v) { total += v; }
  int total = 0;
};

using EventOnComponents = engine::testing::SceneTest;

TEST_F(EventOnComponents, DestroyedComponentIsNotCalledAnyMore) {
  Event<int> event;
  Listening* kept = scene().CreateGameObject("kept")->AddComponent<Listening>();
  GameObject* doomed = scene().CreateGameObject("doomed");
  event.AddListener(Handler<int>::Of(kept, &Listening::Hit));
  event.AddListener(Handler<int>::Of(doomed->AddComponent<Listening>(), &Listening::Hit));
  event.Invoke(1);
  Destroy(doomed);
  // Destruction takes effect at the end of the frame, so a step must pass before the component is
  // really gone.
  Step();
  event.Invoke(2);  // the destroyed component's memory is gone; ASan would catch a call
  // The surviving component received both rounds: 1 + 2 = 3.
  EXPECT_EQ(kept->total, 3);
}

TEST(Boxed, ExactTypeTest) {
  Derived d;
  // The cast makes the stored type Base*, and the test is on that static type, not on the Derived
  // object behind it.
  Boxed values = Box(3, "text", std::string("s"), static_cast<Base*>(&d), 2.5f);
  ASSERT_EQ(values.size(), 5u);
  EXPECT_TRUE(IsExactly<int>(values[0]));
  EXPECT_FALSE(IsExactly<long>(values[0]));
  EXPECT_TRUE(IsExactly<std::string>(values[1]));  // literals box as strings
  EXPECT_TRUE(IsExactly<Base*>(values[3]));
  EXPECT_FALSE(IsExactly<Derived*>(values[3]));
  EXPECT_FALSE(IsExactly<double>(values[4]));
  EXPECT_TRUE(IsExactly(values[4], typeid(float)));
  EXPECT_FALSE(IsExactly<int>(std::any()));
  ASSERT_NE(Unbox<std::string>(values[2]), nullptr);
  EXPECT_EQ(*Unbox<std::string>(values[2]), "s");
  // A type mismatch gives a null pointer rather than a conversion or an exception.
  EXPECT_EQ(Unbox<int>(values[2]), nullptr);
}

}  // namespace
}  // namespace lumo::test
