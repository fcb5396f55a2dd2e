#pragma once
// Content files: scenes and object templates in one JSON format.
//
// Scene file:    {"objects": [ <object>, ... ]}
// Template file: {"root": <object>}
// <object>:  {"name": "Door", "tag": "", "active": true,
//             "rect": {"pos": [x, y, z], "size": [w, h], "pivot": [px, py],
//                      "anchorMin": [..], "anchorMax": [..], "rot": deg, "scale": [sx, sy, sz]},
//             "components": [ {"type": "Image", "enabled": true, "<field>": <value>, ...} ],
//             "children": [ <object> | <instance> ] }
// <instance>: {"template": "Prefabs/Kuzaro", "name": "...", "active": bool, "rect": {...partial},
//              "set": {"Child/Path:Type.field": <value>, ":Type.field": <value>, "Child:active": false}}
// References ({"ref": "Path"}) name objects of the same file: in a scene from a root's name
// ("Canvas/Dialog/OK"), in a template from the root ("" is the root, "Door/Open" a child).
// Everything is checked at load; a fault throws ContentError naming the file and object path.
// While playing (not in Validate) a missing resource is logged and its field left empty instead.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace kz {

class Scene;

namespace Content {
// Builds a scene file's objects into `scene` (inactive construction, then activation).
void LoadSceneFile(const std::string& file, Scene& scene);
// Builds a template instance under `parent` (or as a root of the active scene).
GameObject* InstantiatePrefab(const Prefab& prefab, GameObject* parent);
// Checks a content file without keeping anything; throws ContentError.
void Validate(const std::string& file);
// Reads a JSON content file; throws ContentError naming the file when it is unreadable or not JSON.
nlohmann::json ReadJsonFile(const std::string& file);
}  // namespace Content

}  // namespace kz
