#pragma once
// The type registry: every component type registers its name, its configured fields and the
// operations that buttons, event triggers, animation events and tweens call by name.
//
//   KZ_REGISTER(DropController, BaseSceneBehaviour, t) {
//     t.Field("actionIndex", &DropController::actionIndex);
//     t.Op("OnDropItem", &DropController::OnDropItem);
//   }
//
// Field types: int, float, double, bool, std::string, registered enums (KZ_ENUM), Vector2/3,
// Color, std::vector of these, Ptr<GameObject>, Ptr<AnyComponent> (references within the same
// file: {"ref": "Path/In/File"}), std::shared_ptr<R> for resource kinds R (by resource path).
// Operations: void or Routine, with no argument or one int, float, bool, std::string or
// GameObject*. A Routine result is started on the component.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"
#include "platform/time/Routine.h"

namespace kz {

using json = nlohmann::json;

// A content error: names the file and the object's path in it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Collects what a content file's loading must do once every object exists (references).
struct LoadContext {
  std::string file;
  std::string objectPath;  // path of the object being read, for messages
  std::vector<std::function<void()>> fixups;
  // How often each list field (by its address) has been written during this load.
  std::map<const void*, int> listWrites;
  // Resolves a path within the file being loaded; null when absent.
  std::function<GameObject*(const std::string&)> resolve;

  // While playing, a missing art, sound or animation file leaves its field empty (and is logged)
  // instead of failing the whole scene; validation keeps it an error.
  bool lenientResources = false;

  [[noreturn]] void Fail(const std::string& message) const;
  void Report(const std::string& message) const;
};

using OpArg = std::variant<std::monostate, int, float, bool, std::string, GameObject*>;
enum class ArgType { None, Int, Float, Bool, String, Object };
const char* ArgTypeName(ArgType t);

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(Component*, const json&, LoadContext&)> read;
  std::function<json(const Component*)> write;
};

struct OpInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<void(Component*, const OpArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::type_index baseType{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const TypeInfo* base() const;
  bool IsA(const TypeInfo* other) const;
  const FieldInfo* FindField(const std::string& n) const;  // searches the bases too
  const OpInfo* FindOp(const std::string& n) const;
};

namespace Registry {
TypeInfo& Add(const std::string& name, std::type_index type, std::type_index base);
const TypeInfo* Find(const std::string& name);
const TypeInfo* Find(std::type_index type);
std::vector<const TypeInfo*> All();
// Takes the type registered under `name` out of the registry (null when there is none), and puts a
// taken type back, replacing whatever was registered under its name since. For tests that stand a
// type of their own in for a registered one.
std::unique_ptr<TypeInfo> Remove(const std::string& name);
void Restore(std::unique_ptr<TypeInfo> info);
// Calls operation `op` with `arg` on `target`; false (and a log line) when it has no such operation
// or the argument does not fit.
bool Call(Component* target, const std::string& op, const OpArg& arg = {});
// Converts an argument to what the operation takes (int literal for a float, ...).
bool CoerceArg(ArgType want, const OpArg& in, OpArg& out);
}  // namespace Registry

// ---- enums ---------------------------------------------------------------------------------
template <class E>
struct EnumNames {
  static std::vector<std::pair<std::string, int>>& list() {
    static std::vector<std::pair<std::string, int>> l;
    return l;
  }
  static std::string Name(E e) {
    for (auto& [n, v] : list())
      if (v == static_cast<int>(e)) return n;
    return std::to_string(static_cast<int>(e));
  }
};
template <class E>
struct EnumRegistrar {
  EnumRegistrar(std::initializer_list<std::pair<std::string, int>> values) {
    EnumNames<E>::list().assign(values.begin(), values.end());
  }
};
#define KZ_ENUM_CAT2(a, b) a##b
#define KZ_ENUM_CAT(a, b) KZ_ENUM_CAT2(a, b)
#define KZ_ENUM(E, ...) static const ::kz::EnumRegistrar<E> KZ_ENUM_CAT(kz_enum_, __LINE__)(__VA_ARGS__)

// ---- field codecs --------------------------------------------------------------------------
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kName = std::is_integral_v<T> ? "int" : "float";
  static void Read(T& out, const json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, got ") + j.dump());
    if (std::is_integral_v<T> && !j.is_number_integer()) ctx.Fail("expected a whole number, got " + j.dump());
    out = j.get<T>();
  }
  static json Write(const T& v) { return v; }
};
template <>
struct FieldCodec<bool> {
  static constexpr const char* kName = "bool";
  static void Read(bool& out, const json& j, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
    out = j.get<bool>();
  }
  static json Write(const bool& v) { return v; }
};
template <>
struct FieldCodec<std::string> {
  static constexpr const char* kName = "string";
  static void Read(std::string& out, const json& j, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, got " + j.dump());
    out = j.get<std::string>();
  }
  static json Write(const std::string& v) { return v; }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kName = "enum";
  static void Read(E& out, const json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      out = static_cast<E>(j.get<int>());
      return;
    }
    if (j.is_string())
      for (auto& [n, v] : EnumNames<E>::list())
        if (n == j.get<std::string>()) {
          out = static_cast<E>(v);
          return;
        }
    ctx.Fail("not a value of the enumeration: " + j.dump());
  }
  static json Write(const E& v) { return EnumNames<E>::Name(v); }
};
template <>
struct FieldCodec<Vector2> {
  static constexpr const char* kName = "vector2";
  static void Read(Vector2& out, const json& j, LoadContext& ctx);
  static json Write(const Vector2& v) { return json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vector3> {
  static constexpr const char* kName = "vector3";
  static void Read(Vector3& out, const json& j, LoadContext& ctx);
  static json Write(const Vector3& v) { return json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<Rect> {
  static constexpr const char* kName = "rect";
  static void Read(Rect& out, const json& j, LoadContext& ctx);
  static json Write(const Rect& v) { return json::array({v.x, v.y, v.width, v.height}); }
};
template <>
struct FieldCodec<Color> {
  static constexpr const char* kName = "color";
  static void Read(Color& out, const json& j, LoadContext& ctx);
  static json Write(const Color& v) { return json::array({v.r, v.g, v.b, v.a}); }
};
template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kName = "list";
  static void Read(std::vector<T>& out, const json& j, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
    // A list may be written twice for one object (its field named through a base type and
    // through the real one); the second write frees the elements the first write's reference
    // fix-ups point into, so those fix-ups must not run any more: only the latest write's do.
    const void* list = &out;
    const int write = ++ctx.listWrites[list];
    const size_t firstFixup = ctx.fixups.size();
    out.clear();
    out.resize(j.size());  // sized once: fixups keep pointers to the elements
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(out[i], j[i], ctx);
    LoadContext* c = &ctx;
    for (size_t i = firstFixup; i < ctx.fixups.size(); ++i)
      ctx.fixups[i] = [fix = std::move(ctx.fixups[i]), c, list, write] {
        if (c->listWrites[list] == write) fix();
      };
  }
  static json Write(const std::vector<T>& v) {
    json a = json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::Write(e));
    return a;
  }
};

namespace detail {
GameObject* ResolveRef(const json& j, LoadContext& ctx, const std::string& path);
std::string RefPath(const json& j, LoadContext& ctx);
json WriteObjectRef(const GameObject* g);
}  // namespace detail

template <class T>
struct FieldCodec<Ptr<T>> {
  static constexpr const char* kName = "reference";
  static void Read(Ptr<T>& out, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    std::string path = detail::RefPath(j, ctx);
    Ptr<T>* slot = &out;
    LoadContext* c = &ctx;
    std::string where = ctx.objectPath;
    ctx.fixups.push_back([slot, c, path, where, j]() {
      c->objectPath = where;
      GameObject* g = detail::ResolveRef(j, *c, path);
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = g;
      } else {
        T* comp = g->GetComponent<T>();
        if (!comp) c->Fail("reference \"" + path + "\" has no component of the field's type");
        *slot = comp;
      }
    });
  }
  static json Write(const Ptr<T>& p) {
    if constexpr (std::is_same_v<T, GameObject>) return detail::WriteObjectRef(p.get());
    else return detail::WriteObjectRef(p ? p->gameObject() : nullptr);
  }
};

template <class R>
struct FieldCodec<std::shared_ptr<R>, std::void_t<decltype(ResourceTraits<R>::Load(std::string()))>> {
  static constexpr const char* kName = "resource";
  static void Read(std::shared_ptr<R>& out, const json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a resource path, got " + j.dump());
    out = Resources::Load<R>(j.get<std::string>());
    if (!out) {
      if (!ctx.lenientResources) ctx.Fail("missing or unreadable resource \"" + j.get<std::string>() + "\"");
      ctx.Report("missing or unreadable resource \"" + j.get<std::string>() + "\"; left empty");
    }
  }
  static json Write(const std::shared_ptr<R>& r) { return r ? json(r->path) : json(nullptr); }
};

// ---- registration --------------------------------------------------------------------------
template <class T>
constexpr ArgType ArgTypeOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, int>) return ArgType::Int;
  else if constexpr (std::is_same_v<U, float>) return ArgType::Float;
  else if constexpr (std::is_same_v<U, bool>) return ArgType::Bool;
  else if constexpr (std::is_same_v<U, std::string>) return ArgType::String;
  else if constexpr (std::is_same_v<U, GameObject*>) return ArgType::Object;
  else static_assert(sizeof(T) == 0, "operations take int, float, bool, std::string or GameObject*");
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(const char* name, F C::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<F>::kName;
    f.read = [member](Component* c, const json& j, LoadContext& ctx) {
      FieldCodec<F>::Read(static_cast<T*>(c)->*member, j, ctx);
    };
    f.write = [member](const Component* c) { return FieldCodec<F>::Write(static_cast<const T*>(c)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Op(const char* name, R (C::*fn)()) {
    return AddOp(name, ArgType::None, [fn](Component* c, const OpArg&) {
      T* self = static_cast<T*>(c);
      if constexpr (std::is_same_v<R, Routine>) c->StartCoroutine((self->*fn)());
      else (self->*fn)();
    });
  }
  template <class R, class C, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Op(const char* name, R (C::*fn)(A)) {
    using U = std::remove_cvref_t<A>;
    return AddOp(name, ArgTypeOf<A>(), [fn](Component* c, const OpArg& a) {
      T* self = static_cast<T*>(c);
      if constexpr (std::is_same_v<R, Routine>) c->StartCoroutine((self->*fn)(std::get<U>(a)));
      else (self->*fn)(std::get<U>(a));
    });
  }

 private:
  TypeBuilder& AddOp(const char* name, ArgType t, std::function<void(Component*, const OpArg&)> call) {
    info_.ops.push_back(OpInfo{name, t, std::move(call)});
    return *this;
  }
  TypeInfo& info_;
};

template <class T, class Base>
struct TypeRegistrar {
  TypeRegistrar(const char* name, void (*fill)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::Add(name, typeid(T), typeid(Base));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> b(info);
    if (fill) fill(b);
  }
};

#define KZ_REGISTER(Type, Base, builder)                                                         \
  static void kz_register_fill_##Type(::kz::TypeBuilder<Type>& builder);                         \
  static const ::kz::TypeRegistrar<Type, Base> kz_registrar_##Type(#Type, &kz_register_fill_##Type); \
  static void kz_register_fill_##Type([[maybe_unused]] ::kz::TypeBuilder<Type>& builder)

}  // namespace kz
