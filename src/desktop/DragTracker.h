#pragma once

#include <optional>

#include "platform/layout/Geometry.h"

namespace olvero {

// A widget window dragged by the pointer, as an offset from where it was when pressed.
//
// The pointer's positions come relative to a frame. On X11 that is the root window, which stays
// put. On Wayland a client only learns positions relative to its own surface. A layer surface
// stays where it was pressed while a stand-in shows the widget following the pointer (KWin gives
// each position relative to where the surface is when it sends it, at a time the client cannot
// tell), so its frame stays put too. A window the GNOME Shell extension moves does move: mutter
// gives positions relative to where it last laid the window out, a frame after the extension
// moved it. For it the caller says what it asked for (`ask`) and where the compositor has the
// window (`commit`), and the frame of an event is then the committed offset. Where the frame
// stays put, the caller never commits.
class DragTracker {
 public:
  // A press at `pointer`; `slop` is how far (in points, on either axis) the pointer may move
  // before a press becomes a drag.
  DragTracker(Point pointer, double slop) : pressed_(pointer), slop_(slop) {}

  // The pointer moved to `pointer`: the offset to move the window to, or nothing while it stays
  // within the slop of the press (then it is no drag yet).
  std::optional<Point> follow(Point pointer);
  // The window was asked to move to `offset` (what `follow` returned, or that kept on the monitor).
  void ask(Point offset) { asked_ = offset; }
  // The compositor has the window at `offset` now (what was asked, or where it kept it): later
  // positions are relative to it.
  void commit(Point offset) { committed_ = offset; }

  bool dragging() const { return dragging_; }
  // Where the window goes on release: the last offset asked for, kept on the monitor.
  Point dropOffset() const { return asked_; }
  // The offset a position of the pointer stands for, without following it: the release's own
  // position where the window manager may have held the window back (X11).
  Point offsetAt(Point pointer) const {
    return {committed_.x + pointer.x - pressed_.x, committed_.y + pointer.y - pressed_.y};
  }
  // Whether a release at `pointer` ends a click: no drag, and still within the slop.
  bool click(Point pointer) const;

 private:
  Point pressed_;
  double slop_;
  Point asked_;
  Point committed_;
  bool dragging_ = false;
};

}  // namespace olvero
