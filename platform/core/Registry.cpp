/*
 * Keeps the table of component types by name and by C++ type, and uses it to look up fields and
 * operations and to call an operation by name. Lookups start at a type's own TypeInfo and climb
 * through baseType, so inherited members are found as well. The second half turns JSON into
 * vectors, rectangles, colours and object references; bad content ends in LoadContext::Fail, which
 * throws with the file and object path in the message.
 */
#include "platform/core/Registry.h"

#include <map>

#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace kz {

void LoadContext::Fail(const std::string& message) const {
  throw ContentError(file + ": object \"" + objectPath + "\": " + message);
}
// Same message as Fail, but logged instead of thrown, so loading can carry on.
void LoadContext::Report(const std::string& message) const {
  Debug::LogError(file + ": object \"" + objectPath + "\": " + message);
}

const char* ArgTypeName(ArgType t) {
  switch (t) {
    case ArgType::None: return "none";
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::Bool: return "bool";
    case ArgType::String: return "string";
    case ArgType::Object: return "object";
  }
  return "?";
}

namespace Registry {
namespace {
// byName owns the TypeInfo objects and byType only points at them. Whoever removes or replaces an
// entry must update both maps, or byType is left pointing at freed memory.
struct RegistryState {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::map<std::type_index, TypeInfo*> byType;
};
RegistryState& S() {
  static RegistryState s;
  return s;
}
}  // namespace

// Adding a name again reuses its TypeInfo, so pointers handed out earlier stay valid. Only the
// name and types are overwritten; fields and ops already listed remain.
TypeInfo& Add(const std::string& name, std::type_index type, std::type_index base) {
  auto& s = S();
  auto& slot = s.byName[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  slot->baseType = base;
  s.byType[type] = slot.get();
  return *slot;
}

const TypeInfo* Find(const std::string& name) {
  auto& s = S();
  auto it = s.byName.find(name);
  return it == s.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Find(std::type_index type) {
  auto& s = S();
  auto it = s.byType.find(type);
  return it == s.byType.end() ? nullptr : it->second;
}

// Hands ownership to the caller, who can pass it back to Restore. An unknown name gives null.
std::unique_ptr<TypeInfo> Remove(const std::string& name) {
  auto& s = S();
  auto it = s.byName.find(name);
  if (it == s.byName.end()) return nullptr;
  std::unique_ptr<TypeInfo> info = std::move(it->second);
  s.byName.erase(it);
  auto t = s.byType.find(info->type);
  // Another name may since have been added for the same C++ type and taken over this slot, so
  // erase it only if it still points to the entry being removed.
  if (t != s.byType.end() && t->second == info.get()) s.byType.erase(t);
  return info;
}

void Restore(std::unique_ptr<TypeInfo> info) {
  if (!info) return;
  auto& s = S();
  // Whatever holds the name now is taken out of both maps and destroyed, as the returned pointer
  // is not kept.
  Remove(info->name);
  // Must come before the move below, which leaves info empty.
  s.byType[info->type] = info.get();
  s.byName[info->name] = std::move(info);
}

std::vector<const TypeInfo*> All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : S().byName) out.push_back(t.get());
  return out;
}

// An empty argument becomes the wanted type's zero value: 0, false, an empty string or a null
// object. The only conversion between types is int to float, so 3 becomes 3.0f, but a float is
// refused where an int is wanted. On false, out is left untouched.
bool CoerceArg(ArgType want, const OpArg& in, OpArg& out) {
  switch (want) {
    case ArgType::None: out = std::monostate{}; return true;
    case ArgType::Int:
      if (auto* i = std::get_if<int>(&in)) { out = *i; return true; }
      if (std::holds_alternative<std::monostate>(in)) { out = 0; return true; }
      return false;
    case ArgType::Float:
      if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
      if (auto* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
      if (std::holds_alternative<std::monostate>(in)) { out = 0.f; return true; }
      return false;
    case ArgType::Bool:
      if (auto* b = std::get_if<bool>(&in)) { out = *b; return true; }
      if (std::holds_alternative<std::monostate>(in)) { out = false; return true; }
      return false;
    case ArgType::String:
      if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
      if (std::holds_alternative<std::monostate>(in)) { out = std::string(); return true; }
      return false;
    case ArgType::Object:
      if (auto* g = std::get_if<GameObject*>(&in)) { out = *g; return true; }
      if (std::holds_alternative<std::monostate>(in)) { out = static_cast<GameObject*>(nullptr); return true; }
      return false;
  }
  return false;
}

// True means the operation was called, not that it succeeded. A null target returns false
// silently; an unknown operation or an argument that does not fit is logged as well.
bool Call(Component* target, const std::string& op, const OpArg& arg) {
  if (!target) return false;
  const TypeInfo* t = target->type();
  const OpInfo* info = t ? t->FindOp(op) : nullptr;
  if (!info) {
    Debug::LogError("No operation " + op + " on " + target->typeName() + " of " + target->name());
    return false;
  }
  OpArg fitted;
  if (!CoerceArg(info->arg, arg, fitted)) {
    Debug::LogError("Operation " + op + " takes " + ArgTypeName(info->arg));
    return false;
  }
  info->call(target, fitted);
  return true;
}
}  // namespace Registry

// Looked up at each call, so types may be registered in any order. A base that is not registered
// gives null, which ends the climbs below.
const TypeInfo* TypeInfo::base() const { return Registry::Find(baseType); }

// Compares TypeInfo addresses. A type counts as its own kind, and a null other gives false.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == other) return true;
  return false;
}

// The derived type is searched before its bases, so a field redeclared there hides the base's
// field of the same name. FindOp works the same way.
const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (auto& o : t->ops)
      if (o.name == n) return &o;
  return nullptr;
}

namespace {
// Accepts minN to n numbers and leaves the remaining slots as the caller preset them. It may have
// written some slots before returning false, so callers read into a local array and assign only
// after success.
bool ReadFloats(const json& j, float* out, size_t n, size_t minN) {
  if (!j.is_array() || j.size() < minN || j.size() > n) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void FieldCodec<Vector2>::Read(Vector2& out, const json& j, LoadContext& ctx) {
  float v[2] = {0, 0};
  if (!ReadFloats(j, v, 2, 2)) ctx.Fail("expected [x, y], got " + j.dump());
  out = {v[0], v[1]};
}
void FieldCodec<Vector3>::Read(Vector3& out, const json& j, LoadContext& ctx) {
  float v[3] = {0, 0, 0};
  // Two numbers are enough: [5, 7] reads as (5, 7, 0).
  if (!ReadFloats(j, v, 3, 2)) ctx.Fail("expected [x, y, z], got " + j.dump());
  out = {v[0], v[1], v[2]};
}
void FieldCodec<Rect>::Read(Rect& out, const json& j, LoadContext& ctx) {
  float v[4] = {0, 0, 0, 0};
  if (!ReadFloats(j, v, 4, 4)) ctx.Fail("expected [x, y, width, height], got " + j.dump());
  out = {v[0], v[1], v[2], v[3]};
}
void FieldCodec<Color>::Read(Color& out, const json& j, LoadContext& ctx) {
  if (j.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    std::string s = j.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        try {
          unsigned long v = std::stoul(s.substr(1), nullptr, 16);
          // Six digits get an opaque alpha appended so that both forms unpack alike: "#FF8000"
          // becomes FF8000FF, giving red 1, green 128/255 (about 0.5), blue 0 and alpha 1.
          if (s.size() == 7) v = (v << 8) | 0xFF;
          out = {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f};
          return;
        } catch (...) {
        }
      }
    }
    ctx.Fail("expected a colour \"#RRGGBB[AA]\", got " + j.dump());
  }
  // Alpha is preset to 1, so three numbers give an opaque colour. Components are stored as given,
  // without clamping.
  float v[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, v, 4, 3)) ctx.Fail("expected [r, g, b, a], got " + j.dump());
  out = {v[0], v[1], v[2], v[3]};
}

namespace detail {
std::string RefPath(const json& j, LoadContext& ctx) {
  // The order matters: contains must be asked before indexing, because j is const and a missing
  // key cannot be inserted.
  if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
    ctx.Fail("expected a reference {\"ref\": \"Path\"}, got " + j.dump());
  return j["ref"].get<std::string>();
}
GameObject* ResolveRef(const json& j, LoadContext& ctx, const std::string& path) {
  // A context without a resolver is treated like a path that finds nothing: Fail throws, so the
  // caller gets a non-null object or an exception.
  GameObject* g = ctx.resolve ? ctx.resolve(path) : nullptr;
  if (!g) ctx.Fail("broken reference \"" + path + "\"");
  return g;
}
json WriteObjectRef(const GameObject* g) { return g ? json(g->Path()) : json(nullptr); }
}  // namespace detail

}  // namespace kz
