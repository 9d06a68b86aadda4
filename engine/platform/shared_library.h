#pragma once
// A library opened while the program runs instead of when it starts, for
// libraries that only some runs need or that may be missing. Its symbols stay
// local to its users (they never stand in for another library's), and it is
// never closed: callbacks into it may run until the process ends.

#include <map>
#include <mutex>
#include <string>

namespace engine {

class SharedLibrary {
 public:
  // Opens `file` as the dynamic loader finds it; false with `error` set when it cannot.
  bool Open(const std::string& file, std::string& error);
  bool opened() const { return handle_ != nullptr; }

  // Sets `fn` to the entry point `symbol`; false, with `error` set to the first
  // one missing, when the library lacks it.
  template <class Fn>
  bool Bind(const char* symbol, Fn& fn, std::string& error) const {
    fn = reinterpret_cast<Fn>(Find(symbol));
    if (!fn && error.empty()) error = std::string("no entry point ") + symbol;
    return fn != nullptr;
  }

 private:
  void* Find(const char* symbol) const;
  void* handle_ = nullptr;
};

// A table of a library's entry points, filled by `bind` (false, with `error`
// set, when one is missing) once per process and library file: later calls
// return the same table, or the same failure without trying again.
template <class Api>
const Api* LoadApiOnce(const std::string& file, std::string& error,
                       bool (*bind)(const SharedLibrary&, Api&, std::string&)) {
  struct Loaded {
    Api api;
    bool ok = false;
    std::string error;
  };
  static std::mutex mutex;
  static std::map<std::string, Loaded> loaded;
  std::lock_guard lock(mutex);
  auto it = loaded.find(file);
  if (it == loaded.end()) {
    Loaded l;
    SharedLibrary library;
    l.ok = library.Open(file, l.error) && bind(library, l.api, l.error);
    it = loaded.emplace(file, std::move(l)).first;
  }
  if (!it->second.ok) {
    error = it->second.error;
    return nullptr;
  }
  return &it->second.api;
}

}  // namespace engine
