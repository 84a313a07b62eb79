// Failures the core raises. Each carries the system's own text; front ends show what() where the
// platform would report it, and the frame tick drops anything derived from Error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace calyx {

// The common base: what an event handler's report shows, and what a frame abandons itself on.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text that does not convert to an integer ("'%s' is not a valid integer value").
class ConvertError : public Error {
 public:
  using Error::Error;
};

// A registry or settings-store read or write that failed.
class RegistryError : public Error {
 public:
  using Error::Error;
};

// A resource that the catalogue does not hold.
class ResourceNotFound : public Error {
 public:
  using Error::Error;
};

// A window handle that converts but names no window to show the preview in.
class NoSuchWindow : public Error {
 public:
  explicit NoSuchWindow(int64_t handle)
      : Error("Cannot create the preview: " + std::to_string(handle) + " is not a window") {}
};

// Picture data (JPEG, DIB) that cannot be decoded.
class DecodeError : public Error {
 public:
  using Error::Error;
};

}  // namespace calyx
