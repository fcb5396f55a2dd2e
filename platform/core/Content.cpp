/*
 * Turns JSON scenes and templates into trees of GameObjects. A Builder constructs a detached tree
 * depth first, recording objects by path while field readers may queue work in the load context;
 * Finish runs that queue once the paths are complete, and only then do the loading functions
 * attach the tree and wake it. Each template instance is built by an inner Builder with its own
 * paths, which are then copied into the outer one. The code after a failed check relies on
 * LoadContext::Fail throwing, not returning.
 */
#include "platform/core/Content.h"

#include <iterator>

#include "platform/core/JsonText.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

namespace kz::Content {
namespace {

// The outermost Builder has depth 0 and each nested template adds one, so a Builder at depth 24
// refuses to open another. This is what ends the recursion when a template contains itself.
constexpr int kMaxTemplateDepth = 24;

using PathMap = std::map<std::string, GameObject*>;

// An empty side adds no slash, so a template's root path "" lands on the instance's own path:
// "Canvas/Door" joined with "" stays "Canvas/Door".
std::string Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "/" + b;
}

// `out` needs room for maxN floats. Entries the list doesn't give keep the caller's preset, which
// is how an optional third number gets its default.
void ReadFloats(const json& j, float* out, size_t minN, size_t maxN, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) ctx.Fail(std::string("bad ") + what + ": " + j.dump());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) ctx.Fail(std::string("bad ") + what + ": " + j.dump());
    out[i] = j[i].get<float>();
  }
}

// Writes only the keys that are present, so the same reader serves a new object and a partial
// override on an instance.
void ReadRect(const json& r, RectTransform& t, LoadContext& ctx) {
  if (!r.is_object()) ctx.Fail("\"rect\" must be an object");
  for (auto& [key, v] : r.items()) {
    if (key == "pos") {
      // A two-number "pos" sets z to 0 even in an override; it does not keep the z the template
      // gave. "scale" does the same with 1.
      float f[3] = {0, 0, 0};
      ReadFloats(v, f, 2, 3, ctx, "pos");
      t.localPosition = {f[0], f[1], f[2]};
    } else if (key == "size") {
      float f[2];
      ReadFloats(v, f, 2, 2, ctx, "size");
      t.sizeDelta = {f[0], f[1]};
    } else if (key == "pivot") {
      float f[2];
      ReadFloats(v, f, 2, 2, ctx, "pivot");
      t.pivot = {f[0], f[1]};
    } else if (key == "anchorMin") {
      float f[2];
      ReadFloats(v, f, 2, 2, ctx, "anchorMin");
      t.anchorMin = {f[0], f[1]};
    } else if (key == "anchorMax") {
      float f[2];
      ReadFloats(v, f, 2, 2, ctx, "anchorMax");
      t.anchorMax = {f[0], f[1]};
    } else if (key == "stretch") {
      if (!v.is_boolean()) ctx.Fail("\"stretch\" must be true or false");
      // The JSON object iterates its keys in sorted order, not file order, so "stretch" comes
      // after the anchors and "size", and true replaces them wherever it was written. False
      // changes nothing.
      if (v.get<bool>()) {
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        t.sizeDelta = {0, 0};
      }
    } else if (key == "rot") {
      if (!v.is_number()) ctx.Fail("bad rot: " + v.dump());
      t.localEulerAngles = {0, 0, v.get<float>()};
    } else if (key == "scale") {
      float f[3] = {1, 1, 1};
      ReadFloats(v, f, 2, 3, ctx, "scale");
      t.localScale = {f[0], f[1], f[2]};
    } else {
      ctx.Fail("unknown rect key \"" + key + "\"");
    }
  }
}

// Fields are applied in sorted key order, so a reader must not count on another field having been
// set first because the file lists it first. `skip` holds keys that are not fields, such as
// "type".
void ReadComponentFields(Component* c, const TypeInfo* type, const json& fields, LoadContext& ctx,
                         const std::set<std::string>& skip) {
  for (auto& [key, v] : fields.items()) {
    if (skip.count(key)) continue;
    if (key == "enabled") {
      if (!v.is_boolean()) ctx.Fail("\"enabled\" must be true or false");
      c->SetEnabled(v.get<bool>());
      continue;
    }
    const FieldInfo* f = type->FindField(key);
    if (!f) ctx.Fail("unknown field " + type->name + "." + key);
    f->read(c, v, ctx);
  }
}

class Builder {
 public:
  Builder(std::string file, bool isTemplate, int depth, bool validating)
      : isTemplate_(isTemplate), depth_(depth), validating_(validating) {
    ctx_.file = std::move(file);
    ctx_.lenientResources = !validating;
    // The lambda captures this Builder's address, so a Builder must not be copied or moved, and
    // fixups that resolve paths must run while it is alive.
    ctx_.resolve = [this](const std::string& path) -> GameObject* {
      auto it = paths_.find(path);
      return it == paths_.end() ? nullptr : it->second;
    };
  }

  std::unique_ptr<GameObject> BuildTemplateRoot(const json& root) { return BuildAny(root, "", true); }

  std::vector<std::unique_ptr<GameObject>> BuildSceneRoots(const json& objects) {
    std::vector<std::unique_ptr<GameObject>> out;
    if (!objects.is_array()) ctx_.Fail("\"objects\" must be a list");
    for (auto& o : objects) {
      std::string name = o.is_object() && o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
      out.push_back(BuildAny(o, name, false));
    }
    return out;
  }

  // Call this after the whole tree is built: a reference may name an object that comes later in
  // the file and has no path entry until then.
  void Finish() {
    for (size_t i = 0; i < ctx_.fixups.size(); ++i) ctx_.fixups[i]();
    ctx_.fixups.clear();
    ctx_.listWrites.clear();
  }

  const PathMap& paths() const { return paths_; }

 private:
  // The presence of "template" alone decides between the two forms, which accept different keys.
  // The object path is set first so that a failure below names the right place.
  std::unique_ptr<GameObject> BuildAny(const json& node, const std::string& path, bool isRootOfTemplate) {
    ctx_.objectPath = path.empty() ? "(root)" : path;
    if (!node.is_object()) ctx_.Fail("an object description must be a JSON object");
    if (node.contains("template")) return BuildInstance(node, path);
    return BuildObject(node, path);
  }

  std::unique_ptr<GameObject> BuildObject(const json& node, const std::string& path) {
    // Keys outside this list fail the load, so a misspelt key is reported instead of ignored; "//"
    // is let through for remarks.
    static const std::set<std::string> kKeys = {"name", "tag", "active", "rect", "components", "children", "//"};
    for (auto& [key, v] : node.items())
      if (!kKeys.count(key)) ctx_.Fail("unknown key \"" + key + "\"");
    if (node.contains("name") && !node["name"].is_string()) ctx_.Fail("\"name\" must be a string");
    std::string name = node.contains("name") ? node["name"].get<std::string>() : std::string("GameObject");
    auto g = std::make_unique<GameObject>(name);
    // The first object to claim a path keeps it: with two siblings named "Door", a reference to
    // "Door" finds the earlier one. The second is still built.
    if (!paths_.count(path)) paths_[path] = g.get();
    if (node.contains("tag")) {
      if (!node["tag"].is_string()) ctx_.Fail("\"tag\" must be a string");
      g->SetTag(node["tag"].get<std::string>());
    }
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) ctx_.Fail("\"active\" must be true or false");
      g->SetActive(node["active"].get<bool>());
    }
    if (node.contains("rect")) ReadRect(node["rect"], g->transform(), ctx_);
    if (node.contains("components")) {
      const json& comps = node["components"];
      if (!comps.is_array()) ctx_.Fail("\"components\" must be a list");
      for (auto& cj : comps) {
        ctx_.objectPath = path.empty() ? "(root)" : path;
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          ctx_.Fail("a component needs a \"type\"");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = Registry::Find(typeName);
        if (!type) ctx_.Fail("unknown component type \"" + typeName + "\"");
        if (!type->create) ctx_.Fail("component type \"" + typeName + "\" cannot be created");
        auto c = type->create();
        Component* raw = c.get();
        g->AttachComponent(std::move(c));  // detached tree: nothing wakes yet
        ReadComponentFields(raw, type, cj, ctx_, {"type", "//"});
      }
    }
    if (node.contains("children")) {
      const json& kids = node["children"];
      if (!kids.is_array()) ctx_.Fail("\"children\" must be a list");
      for (auto& k : kids) {
        // The child's path is needed before the child exists, so its name is worked out from the
        // JSON here. The fallback must match the default name in BuildObject.
        std::string childName;
        if (k.is_object() && k.contains("name") && k["name"].is_string()) childName = k["name"].get<std::string>();
        else if (k.is_object() && k.contains("template") && k["template"].is_string()) childName = TemplateRootName(k);
        else childName = "GameObject";
        g->AdoptChild(BuildAny(k, Join(path, childName), false));
      }
    }
    return g;
  }

  // Loads the template just to learn the name an unnamed instance will have. A template that can't
  // be loaded gets a placeholder here, because BuildInstance then fails on it with a proper
  // message.
  std::string TemplateRootName(const json& inst) {
    auto p = Resources::Load<Prefab>(inst["template"].get<std::string>());
    // A template whose root has no usable name is refused when the instance itself is built.
    if (!p || !p->root.is_object() || !p->root.contains("name") || !p->root["name"].is_string()) return "GameObject";
    return p->root["name"].get<std::string>();
  }

  // Builds the template completely, then lays the instance's own name, active state, rect and
  // "set" values over it. "components" and "children" are not accepted here; an instance changes
  // its template's contents only through "set".
  std::unique_ptr<GameObject> BuildInstance(const json& node, const std::string& path) {
    static const std::set<std::string> kKeys = {"template", "name", "active", "rect", "set", "//"};
    for (auto& [key, v] : node.items())
      if (!kKeys.count(key)) ctx_.Fail("unknown instance key \"" + key + "\"");
    if (!node["template"].is_string()) ctx_.Fail("\"template\" must be a resource path");
    std::string tpath = node["template"].get<std::string>();
    if (depth_ >= kMaxTemplateDepth) ctx_.Fail("templates nest too deep (a cycle?) at \"" + tpath + "\"");
    auto prefab = Resources::Load<Prefab>(tpath);
    if (!prefab) ctx_.Fail("missing template \"" + tpath + "\"");

    Builder inner(prefab->file, true, depth_ + 1, validating_);
    auto g = inner.BuildTemplateRoot(prefab->root);
    // Must run before the overrides below, or the template's queued work could overwrite them, and
    // before `inner` goes out of scope with the paths it resolves against.
    inner.Finish();
    // Makes the template's objects reachable from the outer file: for an instance at
    // "Canvas/Door", the inner "Open" becomes "Canvas/Door/Open". The pointers stay good because
    // `g` owns the objects.
    for (auto& [p, obj] : inner.paths()) {
      std::string outer = Join(path, p);
      if (!paths_.count(outer)) paths_[outer] = obj;
    }
    ctx_.objectPath = path;
    if (node.contains("name")) {
      if (!node["name"].is_string()) ctx_.Fail("\"name\" must be a string");
      g->SetName(node["name"].get<std::string>());
    }
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) ctx_.Fail("\"active\" must be true or false");
      g->SetActive(node["active"].get<bool>());
    }
    if (node.contains("rect")) ReadRect(node["rect"], g->transform(), ctx_);
    if (node.contains("set")) {
      if (!node["set"].is_object()) ctx_.Fail("\"set\" must be an object");
      for (auto& [key, v] : node["set"].items()) ApplyOverride(g.get(), path, key, v);
    }
    return g;
  }

  // "Child/Path:Type.field", ":Type.field" (the instance root) or "Child/Path:active".
  void ApplyOverride(GameObject* root, const std::string& instPath, const std::string& key, const json& v) {
    // Splits at the first colon, and later at the first dot: "Door/Open:Image.color" gives the
    // object "Door/Open", the type "Image" and the field "color". "active" and "rect" belong to
    // the object itself, so they are handled before a dot is required.
    auto colon = key.find(':');
    if (colon == std::string::npos) ctx_.Fail("override \"" + key + "\" needs \"Path:Type.field\"");
    std::string objPath = key.substr(0, colon), what = key.substr(colon + 1);
    GameObject* target = objPath.empty() ? root : root->transform().Find(objPath);
    ctx_.objectPath = Join(instPath, objPath);
    if (!target) ctx_.Fail("override names a missing object \"" + objPath + "\"");
    if (what == "active") {
      if (!v.is_boolean()) ctx_.Fail("\"active\" must be true or false");
      target->SetActive(v.get<bool>());
      return;
    }
    if (what == "rect") {
      ReadRect(v, target->transform(), ctx_);
      return;
    }
    auto dot = what.find('.');
    if (dot == std::string::npos) ctx_.Fail("override \"" + key + "\" needs \"Type.field\"");
    std::string typeName = what.substr(0, dot), field = what.substr(dot + 1);
    const TypeInfo* type = Registry::Find(typeName);
    if (!type) ctx_.Fail("unknown component type \"" + typeName + "\"");
    Component* comp = nullptr;
    // Takes the first component that is of the named type or derived from it, so a second match on
    // the same object can't be reached by an override.
    for (auto& c : target->components())
      if (const TypeInfo* ct = c->type(); ct && ct->IsA(type)) {
        comp = c.get();
        break;
      }
    if (!comp) ctx_.Fail("no " + typeName + " on \"" + objPath + "\"");
    if (field == "enabled") {
      if (!v.is_boolean()) ctx_.Fail("\"enabled\" must be true or false");
      comp->SetEnabled(v.get<bool>());
      return;
    }
    const FieldInfo* f = type->FindField(field);
    // When the key names a base type, the field may still belong to the component's actual type.
    if (!f) f = comp->type()->FindField(field);
    if (!f) ctx_.Fail("unknown field " + typeName + "." + field);
    // Passes this Builder's context, so references in the value are resolved by the file holding
    // the override, not by the template, and queued work waits for this Builder's Finish.
    f->read(comp, v, ctx_);
  }

  LoadContext ctx_;
  PathMap paths_;
  bool isTemplate_;
  int depth_;
  bool validating_;
};

}  // namespace

// The scene is not touched until every object is built and Finish has run, so a content fault
// throws with the scene unchanged and the partial tree freed.
void LoadSceneFile(const std::string& file, Scene& scene) {
  json j = ReadJsonFile(file);
  if (!j.is_object() || !j.contains("objects")) throw ContentError(file + ": a scene needs \"objects\"");
  Builder b(file, false, 0, false);
  auto roots = b.BuildSceneRoots(j["objects"]);
  b.Finish();
  std::vector<GameObject*> raws;
  for (auto& r : roots) {
    raws.push_back(r.get());
    scene.mutableRoots().push_back(std::move(r));
  }
  // Every root gets its scene before the first one wakes, since waking code may look at the other
  // roots.
  for (GameObject* r : raws) r->SetSceneRecursive(&scene);
  // Wake in hierarchy order once the whole file exists, so references between objects hold.
  std::vector<Ptr<GameObject>> alive(raws.begin(), raws.end());
  // Waking runs component code that can destroy, move or reparent roots still waiting in this
  // list, so each is checked again just before its turn.
  for (auto& r : alive)
    if (r && r->scene() == &scene && !r->parent()) r->WakeAsRoot();
}

// Finish comes before AttachTree because attaching can wake components, which must find their
// references filled in. The active scene is passed only when there is no parent.
GameObject* InstantiatePrefab(const Prefab& prefab, GameObject* parent) {
  Builder b(prefab.file, true, 0, false);
  auto root = b.BuildTemplateRoot(prefab.root);
  b.Finish();
  return GameObject::AttachTree(std::move(root), parent, parent ? nullptr : SceneManager::GetActiveScene());
}

json ReadJsonFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file + ": cannot be read");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Both kinds of parse failure leave as ContentError with the file's name, so callers have one
  // exception type to handle.
  try {
    return JsonText::Parse(text);
  } catch (const JsonText::TooDeep& e) {
    throw ContentError(file + ": " + e.what() + " (a content file nests objects only a few levels deep)");
  } catch (const std::exception& e) {
    throw ContentError(file + ": not valid JSON: " + e.what());
  }
}

// Runs the same build as loading, nested templates included, but with lenientResources off. The
// tree is never attached to a scene or woken, and is destroyed on return. A file with both
// "objects" and "root" is checked as a scene.
void Validate(const std::string& file) {
  json j = ReadJsonFile(file);
  if (j.is_object() && j.contains("objects")) {
    Builder b(file, false, 0, true);
    auto roots = b.BuildSceneRoots(j["objects"]);
    b.Finish();
  } else if (j.is_object() && j.contains("root")) {
    Builder b(file, true, 0, true);
    auto root = b.BuildTemplateRoot(j["root"]);
    b.Finish();
  } else {
    throw ContentError(file + ": neither a scene (\"objects\") nor a template (\"root\")");
  }
}

}  // namespace kz::Content
