// A callable with identity: a handler made from (object, method) equals every other handler
// made from the same object and method, so it can be removed by naming it again. A handler
// made from any other callable equals only its own copies.
#pragma once

#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

template <class... Args>
class Handler {
 public:
  Handler() = default;

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Handler> && std::is_invocable_v<F&, Args...>)
  Handler(F fn) : call_(std::move(fn)), callableId_(NextCallableId()) {}

  // `method` may be declared in a base of T. When T is an engine object (it has an
  // aliveToken()), calling the handler after the object is destroyed does nothing.
  template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_v<Method, T*, Args...>
  static Handler Of(T* object, Method method) {
    static_assert(sizeof(Method) <= kMethodBytes, "member function pointer larger than expected");
    Handler handler;
    handler.call_ = [object, method](Args... args) { std::invoke(method, object, std::forward<Args>(args)...); };
    // The same object named through different bases has one identity: its full object.
    if constexpr (std::is_polymorphic_v<T>)
      handler.object_ = dynamic_cast<const void*>(object);
    else
      handler.object_ = object;
    handler.methodType_ = &typeid(Method);
    std::memcpy(handler.method_.data(), &method, sizeof(Method));
    if constexpr (requires(const T& t) {
                    { t.aliveToken() } -> std::convertible_to<std::shared_ptr<const bool>>;
                  }) {
      if (object) handler.alive_ = object->aliveToken();
      handler.tracksLife_ = true;
    }
    return handler;
  }

  void operator()(Args... args) const {
    if (call_ && !expired()) call_(std::forward<Args>(args)...);
  }

  explicit operator bool() const { return static_cast<bool>(call_); }
  // True once the engine object behind an (object, method) handler has been destroyed.
  bool expired() const { return tracksLife_ && !(alive_ && *alive_); }

  bool operator==(const Handler& other) const {
    if (methodType_ || other.methodType_) {
      return object_ == other.object_ && methodType_ && other.methodType_ && *methodType_ == *other.methodType_ &&
             method_ == other.method_;
    }
    return callableId_ == other.callableId_;
  }

 private:
  static constexpr size_t kMethodBytes = 2 * sizeof(void*);
  static uint64_t NextCallableId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }

  std::function<void(Args...)> call_;
  uint64_t callableId_ = 0;  // 0 for the empty handler: all empty handlers are equal
  const void* object_ = nullptr;
  const std::type_info* methodType_ = nullptr;
  std::array<unsigned char, kMethodBytes> method_{};
  std::shared_ptr<const bool> alive_;
  bool tracksLife_ = false;
};

}  // namespace engine
