#include "desktop/gtk/NextTurnCall.h"

#include "desktop/CallbackEdge.h"

namespace olvero {

NextTurnCall::NextTurnCall(std::function<void()> call) : call_(std::move(call)) {}

void NextTurnCall::schedule() {
  if (!source_) source_.reset(g_idle_add(&NextTurnCall::onIdle, this));
}

gboolean NextTurnCall::onIdle(gpointer self) noexcept {
  auto* next = static_cast<NextTurnCall*>(self);
  // Released first: the call may ask for the next turn again.
  next->source_.release();
  atCallbackEdge("placing the widgets", [next] { next->call_(); });
  return G_SOURCE_REMOVE;
}

}  // namespace olvero
