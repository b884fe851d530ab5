#pragma once

#include <functional>

#include "desktop/GlibHandles.h"

namespace olvero {

// A call on the next turn of the main loop, asked for any number of times before it runs and
// made once. The host places its widgets so: the display's and the file's changes come in
// bursts (a monitor's position, size and scale one by one), and may come while it places.
class NextTurnCall {
 public:
  explicit NextTurnCall(std::function<void()> call);
  NextTurnCall(const NextTurnCall&) = delete;
  NextTurnCall& operator=(const NextTurnCall&) = delete;

  void schedule();
  bool scheduled() const { return static_cast<bool>(source_); }

 private:
  static gboolean onIdle(gpointer self) noexcept;

  std::function<void()> call_;
  SourceId source_;
};

}  // namespace olvero
