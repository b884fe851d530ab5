#pragma once

#include <gio/gio.h>

#include <memory>
#include <utility>

namespace olvero {

// Owners of GLib's handles, so that no code frees one by hand: each is a unique_ptr with the
// handle's release as its deleter, or a small move-only class for the handles that are numbers.
// A handle given to GLib to own (a closure's data, a destroy notify) is not held here.

// Frees with `release` (g_free, g_variant_unref, g_dbus_node_info_unref, ...).
template <auto release>
struct GlibRelease {
  template <class T>
  void operator()(T* handle) const {
    release(handle);
  }
};
template <class T, auto release>
using GlibOwned = std::unique_ptr<T, GlibRelease<release>>;

// One reference to a GObject, taken over (the object was made, or its reference was
// transferred to the caller).
struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using GObjectRef = std::unique_ptr<T, GObjectUnref>;

// A new reference to an object someone else holds.
template <class T>
GObjectRef<T> addReference(T* object) {
  return GObjectRef<T>(object ? static_cast<T*>(g_object_ref(object)) : nullptr);
}

using GText = GlibOwned<gchar, g_free>;
using OwnedVariant = GlibOwned<GVariant, g_variant_unref>;

// A GError to be filled by a call: `call(..., error.out())`.
class GlibError {
 public:
  GlibError() = default;
  GlibError(const GlibError&) = delete;
  GlibError& operator=(const GlibError&) = delete;
  ~GlibError() { g_clear_error(&error_); }

  GError** out() {
    g_clear_error(&error_);
    return &error_;
  }
  explicit operator bool() const { return error_ != nullptr; }
  const GError* get() const { return error_; }
  const char* message() const { return error_ ? error_->message : ""; }

 private:
  GError* error_ = nullptr;
};

// A main-loop source by its id, removed when the holder goes. A callback that ends its source
// (G_SOURCE_REMOVE) calls `release` first, since the id then names nothing.
class SourceId {
 public:
  SourceId() = default;
  explicit SourceId(guint id) : id_(id) {}
  SourceId(SourceId&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  SourceId& operator=(SourceId&& other) noexcept {
    if (this != &other) reset(std::exchange(other.id_, 0));
    return *this;
  }
  SourceId(const SourceId&) = delete;
  SourceId& operator=(const SourceId&) = delete;
  ~SourceId() { reset(); }

  void reset(guint id = 0) {
    if (id_) g_source_remove(id_);
    id_ = id;
  }
  void release() { id_ = 0; }
  explicit operator bool() const { return id_ != 0; }

 private:
  guint id_ = 0;
};

// A signal handler, disconnected when the holder goes. It keeps a reference to the object the
// handler is connected on, so that the disconnection never meets a finalized object.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer instance, gulong id)
      : instance_(id ? addReference(static_cast<GObject*>(instance)) : nullptr), id_(id) {}
  SignalConnection(SignalConnection&& other) noexcept
      : instance_(std::move(other.instance_)), id_(std::exchange(other.id_, 0)) {}
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      instance_ = std::move(other.instance_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection() { disconnect(); }

  void disconnect() {
    if (instance_ && id_) g_signal_handler_disconnect(instance_.get(), id_);
    instance_.reset();
    id_ = 0;
  }
  gpointer instance() const { return instance_.get(); }

 private:
  GObjectRef<GObject> instance_;
  gulong id_ = 0;
};

// A subscription to a D-Bus signal, ended when the holder goes; it keeps the connection.
class BusSubscription {
 public:
  BusSubscription() = default;
  BusSubscription(GDBusConnection* connection, guint id)
      : connection_(id ? addReference(connection) : nullptr), id_(id) {}
  BusSubscription(BusSubscription&& other) noexcept
      : connection_(std::move(other.connection_)), id_(std::exchange(other.id_, 0)) {}
  BusSubscription& operator=(BusSubscription&& other) noexcept {
    if (this != &other) {
      unsubscribe();
      connection_ = std::move(other.connection_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  BusSubscription(const BusSubscription&) = delete;
  BusSubscription& operator=(const BusSubscription&) = delete;
  ~BusSubscription() { unsubscribe(); }

  void unsubscribe() {
    if (connection_ && id_) g_dbus_connection_signal_unsubscribe(connection_.get(), id_);
    connection_.reset();
    id_ = 0;
  }

 private:
  GObjectRef<GDBusConnection> connection_;
  guint id_ = 0;
};

// An object exported on a D-Bus connection, unexported when the holder goes; it keeps the
// connection.
class BusObject {
 public:
  BusObject() = default;
  BusObject(GDBusConnection* connection, guint id) : connection_(id ? addReference(connection) : nullptr), id_(id) {}
  BusObject(const BusObject&) = delete;
  BusObject& operator=(const BusObject&) = delete;
  ~BusObject() {
    if (connection_ && id_) g_dbus_connection_unregister_object(connection_.get(), id_);
  }

 private:
  GObjectRef<GDBusConnection> connection_;
  guint id_ = 0;
};

}  // namespace olvero
