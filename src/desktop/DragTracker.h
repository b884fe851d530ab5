#pragma once

#include <optional>

#include "platform/layout/Geometry.h"

namespace olvero {

// A widget window dragged by the pointer, as an offset from where it was when pressed.
//
// The pointer's positions come relative to a frame that stays put during the drag: on X11 the
// root window; on Wayland, where a client only learns positions relative to its own surface,
// the widget's surface, which stays where it was pressed while a stand-in shows the widget
// following the pointer (KWin gives each position relative to where the surface is when it
// sends it, and a surface that moved with the pointer would move that frame at a time the
// client cannot tell).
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

  bool dragging() const { return dragging_; }
  // Where the window goes on release: the last offset asked for, kept on the monitor.
  Point dropOffset() const { return asked_; }
  // The offset a position of the pointer stands for, without following it: the release's own
  // position where the window manager may have held the window back (X11).
  Point offsetAt(Point pointer) const { return {pointer.x - pressed_.x, pointer.y - pressed_.y}; }
  // Whether a release at `pointer` ends a click: no drag, and still within the slop.
  bool click(Point pointer) const;

 private:
  Point pressed_;
  double slop_;
  Point asked_;
  bool dragging_ = false;
};

}  // namespace olvero
