#pragma once
// A fixed bool with a stored value's reading shape; writes are accepted and ignored.

class HardcodedBoolValue {
 public:
  explicit HardcodedBoolValue(bool val) : _val(val) {}
  bool Value() const { return _val; }
  void SetValue(bool /*value*/) {}

 private:
  bool _val;
};
