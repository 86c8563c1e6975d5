#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonValue.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {

using nlohmann::json;

const std::set<std::string> kObjectKeys = {"id",         "name",     "tag",      "layer", "active",
                                           "persistent", "position", "rotation", "scale", "components",
                                           "children",   "template", "path"};

void ApplyComponentFields(LoadContext& ctx, Component& c, const TypeInfo& type, const json& entry,
                          const std::string& path) {
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (!it->is_boolean()) ctx.Fail(path + "/enabled", "expected true or false");
            c.SetEnabled(it->get<bool>());
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        if (!field) ctx.Fail(path + "/" + key, "unknown field \"" + key + "\" of " + type.name);
        codec::ReadField(*field->type, field->access(c), *it, ctx, path + "/" + key);
    }
}

void ApplyObjectKeys(LoadContext& ctx, GameObject& g, const json& j, const std::string& path) {
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) ctx.Fail(path + "/name", "expected a string");
        g.SetName(it->get<std::string>());
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) ctx.Fail(path + "/tag", "expected a string");
        g.SetTag(it->get<std::string>());
    }
    if (auto it = j.find("layer"); it != j.end()) {
        const int layer = codec::ReadInt(*it, ctx, path + "/layer");
        if (layer < 0 || layer > 31) ctx.Fail(path + "/layer", "layer must be 0 to 31");
        g.SetLayer(layer);
    }
    Transform& t = g.transform();
    if (auto it = j.find("position"); it != j.end())
        t.SetLocalPosition(codec::ReadVector3(*it, ctx, path + "/position"));
    if (auto it = j.find("rotation"); it != j.end())
        t.SetLocalRotation(codec::ReadRotation(*it, ctx, path + "/rotation"));
    if (auto it = j.find("scale"); it != j.end()) {
        if (it->is_number()) {
            const float s = codec::ReadFloat(*it, ctx, path + "/scale");
            t.SetLocalScale({s, s, s});
        } else {
            t.SetLocalScale(codec::ReadVector3(*it, ctx, path + "/scale"));
        }
    }
    if (auto it = j.find("persistent"); it != j.end()) {
        if (!it->is_boolean()) ctx.Fail(path + "/persistent", "expected true or false");
        if (it->get<bool>()) ctx.engine().DontDestroyOnLoad(&g);
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) ctx.Fail(path + "/active", "expected true or false");
        g.SetActive(it->get<bool>());
    }
}

void DiscardBuilt(Engine& engine, const std::vector<Ref<GameObject>>& created) {
    std::unordered_set<const GameObject*> built;
    for (const auto& ref : created) built.insert(ref.Get());
    for (const auto& ref : created) {
        GameObject* g = ref.Get();
        if (!g) continue;
        Transform* p = g->transform().parent();
        const bool top = !p || !built.count(&p->gameObject());
        if (top) {
            g->SetActive(false);
            engine.Destroy(g);
        }
    }
}

} // namespace

GameObject* SceneBuilder::BuildObject(LoadContext& ctx, const json& j, const std::string& path, Transform* parent) {
    if (!j.is_object()) ctx.Fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) ctx.Fail(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    if (j.contains("path")) ctx.Fail(path + "/path", "\"path\" names an object inside a template instance only");

    Engine& engine = ctx.engine();
    const LoadContext::Level level(ctx, path);
    GameObject* g = nullptr;
    const bool isInstance = j.contains("template");
    if (isInstance) {
        const json& tj = j["template"];
        if (!tj.is_string()) ctx.Fail(path + "/template", "expected a resources path");
        const LoadContext::Instancing instancing(ctx, tj.get<std::string>(), path + "/template");
        TemplatePtr tmpl = engine.resources().LoadTemplate(tj.get<std::string>());
        if (!tmpl) ctx.Fail(path + "/template", "template \"" + tj.get<std::string>() + "\" cannot be loaded");
        LoadContext inner(engine, tmpl->file);
        inner.TrackInto(ctx);
        g = BuildObject(inner, tmpl->object->value, "", parent);
        inner.AddRoot(g);
        inner.RunDeferred();
    } else {
        ctx.CountObject(path);
        g = engine.CreateGameObject("GameObject");
        ctx.Track(g);
        g->MarkBuilding();
        if (parent) g->transform().SetParent(parent, false);
    }
    ApplyEntry(ctx, *g, j, path, isInstance);
    return g;
}

void SceneBuilder::ApplyEntry(LoadContext& ctx, GameObject& g, const json& j, const std::string& path, bool merge) {
    Engine& engine = ctx.engine();
    ApplyObjectKeys(ctx, g, j, path);
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_string()) ctx.Fail(path + "/id", "expected a string");
        ctx.AddId(it->get<std::string>(), &g, path + "/id");
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) ctx.Fail(path + "/components", "expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            const std::string cpath = path + "/components/" + std::to_string(i);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                ctx.Fail(cpath, "a component needs a \"type\"");
            const std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = engine.types().Find(typeName);
            if (!type) ctx.Fail(cpath + "/type", "unknown component type \"" + typeName + "\"");
            Component* c = merge ? g.GetComponent(typeName) : nullptr;
            if (!c) {
                if (!type->create) ctx.Fail(cpath + "/type", "component type \"" + typeName + "\" cannot be created");
                c = g.AddComponent(*type);
            }
            ApplyComponentFields(ctx, *c, *type, entry, cpath);
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) ctx.Fail(path + "/children", "expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& child = (*it)[i];
            const std::string cpath = path + "/children/" + std::to_string(i);
            if (merge && child.is_object() && child.contains("path"))
                ApplyToDescendant(ctx, g, child, cpath);
            else
                BuildObject(ctx, child, cpath, &g.transform());
        }
    }
}

void SceneBuilder::ApplyToDescendant(LoadContext& ctx, GameObject& instance, const json& j, const std::string& path) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key()) || it.key() == "template" || it.key() == "persistent")
            ctx.Fail(path + "/" + it.key(), "\"" + it.key() + "\" cannot change an object inside a template instance");
    const json& pj = j["path"];
    if (!pj.is_string()) ctx.Fail(path + "/path", "expected an object path under the instance");
    Transform* t = instance.transform().Find(pj.get<std::string>());
    if (!t) ctx.Fail(path + "/path", "no object \"" + pj.get<std::string>() + "\" in the instance");
    ApplyEntry(ctx, t->gameObject(), j, path, true);
}

std::vector<GameObject*> SceneBuilder::BuildDocument(Engine& engine, const json& doc, const std::string& file) {
    LoadContext ctx(engine, file);
    try {
        if (!doc.is_object()) ctx.Fail("", "a scene file is an object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects") ctx.Fail("/" + it.key(), "unknown key \"" + it.key() + "\"");
        const auto it = doc.find("objects");
        if (it == doc.end() || !it->is_array()) ctx.Fail("/objects", "expected an array of objects");
        for (size_t i = 0; i < it->size(); ++i)
            ctx.AddRoot(BuildObject(ctx, (*it)[i], "/objects/" + std::to_string(i), nullptr));
        ctx.RunDeferred();
    } catch (const SceneError&) {
        DiscardBuilt(engine, ctx.created());
        throw;
    }
    return ctx.roots();
}

GameObject* SceneBuilder::Instantiate(Engine& engine, const TemplatePtr& source, Transform* parent,
                                      const Vector3* position, const Quaternion* rotation) {
    if (!source) {
        Log::Error("Instantiate: the template is missing");
        return nullptr;
    }
    LoadContext ctx(engine, source->file);
    GameObject* g = nullptr;
    try {
        const LoadContext::Instancing instancing(ctx, source->resourcePath, "");
        g = BuildObject(ctx, source->object->value, "", parent);
        ctx.AddRoot(g);
        ctx.RunDeferred();
    } catch (const SceneError& e) {
        Log::Error(std::string("Instantiate ") + source->resourcePath + " failed: " + e.what());
        DiscardBuilt(engine, ctx.created());
        return nullptr;
    }
    if (position) g->transform().SetPosition(*position);
    if (rotation) g->transform().SetRotation(*rotation);
    engine.WakeTree(g);
    return g;
}

json SceneBuilder::Serialize(GameObject& g, SaveContext& ctx) {
    json j;
    j["id"] = ctx.internalIds.at(&g);
    j["name"] = g.name();
    j["tag"] = g.tag();
    j["layer"] = g.layer();
    j["active"] = g.activeSelf();
    const Transform& t = g.transform();
    j["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
    const Quaternion& q = t.localRotation();
    j["rotation"] = {q.x, q.y, q.z, q.w};
    j["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
    json comps = json::array();
    for (const auto& c : g.components()) {
        if (c->isDestroyQueuedComponent() || !c->typeInfo() || !c->typeInfo()->create) continue;
        json entry;
        entry["type"] = c->typeInfo()->name;
        if (!c->enabled()) entry["enabled"] = false;
        for (const TypeInfo* ti = c->typeInfo(); ti; ti = ti->base)
            for (const FieldInfo& f : ti->fields)
                if (!entry.contains(f.name)) entry[f.name] = codec::WriteField(*f.type, f.access(*c), ctx);
        comps.push_back(std::move(entry));
    }
    j["components"] = std::move(comps);
    json children = json::array();
    for (Transform* child : t.children())
        if (!child->gameObject().isDestroyQueued()) children.push_back(Serialize(child->gameObject(), ctx));
    j["children"] = std::move(children);
    return j;
}

GameObject* SceneBuilder::Clone(Engine& engine, GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the original object is gone");
        return nullptr;
    }
    SaveContext save;
    std::vector<GameObject*> stack{original};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        std::string id = "#";
        id += std::to_string(save.internalIds.size());
        save.internalIds[g] = std::move(id);
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    const json desc = Serialize(*original, save);
    LoadContext ctx(engine, "copy of " + original->name());
    ctx.SetExternals(&save.externals);
    GameObject* g = nullptr;
    try {
        g = BuildObject(ctx, desc, "", parent);
        ctx.AddRoot(g);
        ctx.RunDeferred();
    } catch (const SceneError& e) {
        Log::Error(std::string("Instantiate failed: ") + e.what());
        DiscardBuilt(engine, ctx.created());
        return nullptr;
    }
    g->SetName(original->name() + "(Clone)");
    if (!parent)
        g->transform().SetPositionAndRotation(original->transform().position(), original->transform().rotation());
    engine.WakeTree(g);
    return g;
}

} // namespace engine
