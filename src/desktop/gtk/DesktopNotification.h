#pragma once

#include <string>

namespace olvero {

// Shows `summary` and `body` as a desktop notification (org.freedesktop.Notifications on the
// session bus), for a failure the user caused from the desktop and would not see on stderr.
// Sent without waiting for an answer: without a notification server nothing shows, and the
// caller has printed the message anyway.
void showDesktopNotification(const std::string& summary, const std::string& body);

}  // namespace olvero
