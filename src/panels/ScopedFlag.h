#pragma once

// Sets a flag for the life of the object and then restores its earlier value,
// so that a routine run inside another keeps the outer routine's setting.
class ScopedFlag {
  public:
    explicit ScopedFlag(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
    ~ScopedFlag() { flag_ = saved_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

  private:
    bool& flag_;
    bool saved_;
};
