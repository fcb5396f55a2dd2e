#pragma once
// The records of the settings store. Each repeats its key, as the save file does.
#include <string>
#include <utility>
#include <vector>

#include "framework/native/TextEncoding.h"

struct UString {
  std::string Key;
  std::string Value;
};
struct UFloat {
  std::string Key;
  float Value = 0;
};
struct UInteger {
  std::string Key;
  int Value = 0;
};
struct UBoolean {
  std::string Key;
  bool Value = false;
};
struct UVector2 {
  std::string Key;
  float ValueX = 0, ValueY = 0;
};
struct UVector3 {
  std::string Key;
  float ValueX = 0, ValueY = 0, ValueZ = 0;
};

// A map from key to record whose keys compare ordinally ignoring letter case, kept in
// insertion order (the order the save file lists them in). A member keeps the key text of its
// first insertion.
template <class Record>
class XPlayerPrefsPool {
 public:
  struct Member {
    std::string name;
    Record record;
    std::string folded;  // name with its letter case folded
  };

  Record* Find(const std::string& key) {
    const std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &members_[i].record;
  }
  const Record* Find(const std::string& key) const {
    const std::size_t i = IndexOf(key);
    return i == npos ? nullptr : &members_[i].record;
  }
  bool Contains(const std::string& key) const { return IndexOf(key) != npos; }

  // Replaces the record of an existing key (the member name stays) or appends a member.
  void Put(const std::string& key, Record record) {
    const std::size_t i = IndexOf(key);
    if (i != npos) members_[i].record = std::move(record);
    else members_.push_back(Member{key, std::move(record), text_encoding::FoldCase(key)});
  }

  bool Remove(const std::string& key) {
    const std::size_t i = IndexOf(key);
    if (i == npos) return false;
    members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
  }

  void Clear() { members_.clear(); }
  std::size_t Size() const { return members_.size(); }
  bool Empty() const { return members_.empty(); }
  const std::vector<Member>& Members() const { return members_; }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  // The pools hold a handful of keys; a linear scan keeps order and lookup in one place.
  std::size_t IndexOf(const std::string& key) const {
    const std::string folded = text_encoding::FoldCase(key);
    for (std::size_t i = 0; i < members_.size(); ++i)
      if (members_[i].folded == folded) return i;
    return npos;
  }
  std::vector<Member> members_;
};
