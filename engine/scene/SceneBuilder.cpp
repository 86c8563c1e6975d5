/*
 * Turns JSON descriptions into live object trees and live trees back into JSON. BuildObject makes
 * one object, or a whole template instance through a nested LoadContext, and ApplyEntry then lays
 * the entry's keys, components and children on it, recursing for each child. References wait in
 * the context until RunDeferred, which has to come after the objects they may name exist. Clone
 * reuses the same path by serializing a tree and building the result. A failure surfaces as
 * SceneError, on which the entry points discard what was built; waking comes last.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/JsonDocument.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

namespace engine {
namespace {

using nlohmann::json;

// One list serves plain entries and entries that change a template's object; the callers refuse
// the keys that do not fit their case.
bool IsObjectKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {"id",         "name",     "tag",      "layer", "active",
                                                 "persistent", "position", "rotation", "scale", "components",
                                                 "children",   "template", "path"};
    return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

// Sets only the fields the entry names, so a merged component keeps its other values. The code
// after a failed test relies on Fail not returning: field, for one, is dereferenced right behind
// its null check.
void ApplyComponentFields(LoadContext& ctx, Component& c, const TypeInfo& type, const JsonValue& entry,
                          const std::string& path) {
    std::string fieldPath = path + "/"; // one string for every field's path
    const size_t base = fieldPath.size();
    for (const JsonValue& member : entry) {
        const std::string_view key = member.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (!member.isBool()) ctx.Fail(path + "/enabled", "expected true or false");
            c.SetEnabled(member.boolean());
            continue;
        }
        const FieldInfo* field = type.FindField(key);
        // Cuts the previous field's name off again, leaving "…/components/0/" to take the next one
        // without a new string.
        fieldPath.resize(base);
        fieldPath += key;
        if (!field) ctx.Fail(fieldPath, "unknown field \"" + std::string(key) + "\" of " + type.name);
        codec::ReadField(*field->type, field->access(c), member, ctx, fieldPath);
    }
}

// Touches only what the entry names, so on a template instance the absent keys leave the
// template's values in place. Each value's type is checked before it is used.
void ApplyObjectKeys(LoadContext& ctx, GameObject& g, const JsonValue& j, const std::string& path) {
    if (const JsonValue* v = j.Find("name")) {
        if (!v->isString()) ctx.Fail(path + "/name", "expected a string");
        g.SetName(v->str());
    }
    if (const JsonValue* v = j.Find("tag")) {
        if (!v->isString()) ctx.Fail(path + "/tag", "expected a string");
        g.SetTag(v->str());
    }
    if (const JsonValue* v = j.Find("layer")) {
        const int layer = codec::ReadInt(*v, ctx, path + "/layer");
        // Both ends are allowed: 0 and 31 pass, -1 and 32 fail.
        if (layer < 0 || layer > 31) ctx.Fail(path + "/layer", "layer must be 0 to 31");
        g.SetLayer(layer);
    }
    Transform& t = g.transform();
    if (const JsonValue* v = j.Find("position")) t.SetLocalPosition(codec::ReadVector3(*v, ctx, path + "/position"));
    if (const JsonValue* v = j.Find("rotation")) t.SetLocalRotation(codec::ReadRotation(*v, ctx, path + "/rotation"));
    if (const JsonValue* v = j.Find("scale")) {
        // A single number scales evenly: 2 becomes {2, 2, 2}. Anything else is read as a vector.
        if (v->isNumber()) {
            const float s = codec::ReadFloat(*v, ctx, path + "/scale");
            t.SetLocalScale({s, s, s});
        } else {
            t.SetLocalScale(codec::ReadVector3(*v, ctx, path + "/scale"));
        }
    }
    if (const JsonValue* v = j.Find("persistent")) {
        if (!v->isBool()) ctx.Fail(path + "/persistent", "expected true or false");
        // False does nothing here; it does not take back a persistence set earlier, for instance
        // by the template.
        if (v->boolean()) ctx.engine().DontDestroyOnLoad(&g);
    }
    if (const JsonValue* v = j.Find("active")) {
        if (!v->isBool()) ctx.Fail(path + "/active", "expected true or false");
        g.SetActive(v->boolean());
    }
}

// Removes what a failed load made. Only the tops are destroyed, and their descendants go with
// them. If A holds B and both were built, B is skipped because its parent is in the set; an object
// built under an existing parent is a top, as that parent is not.
void DiscardBuilt(Engine& engine, const std::vector<Ref<GameObject>>& created) {
    std::unordered_set<const GameObject*> built;
    // The set must be complete before the second loop, since a parent may stand anywhere in the
    // list.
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

// Builds the object for one entry and everything below it. An entry with "template" first gets the
// template's whole tree and is then applied on top as a set of changes. The template's root may
// itself name a template, which the recursion handles.
GameObject* SceneBuilder::BuildObject(LoadContext& ctx, const JsonValue& j, const std::string& path,
                                      Transform* parent) {
    if (!j.isObject()) ctx.Fail(path, "expected an object");
    for (const JsonValue& member : j)
        if (!IsObjectKey(member.key()))
            ctx.Fail(path + "/" + std::string(member.key()), "unknown key \"" + std::string(member.key()) + "\"");
    // The key list accepts "path" for the sake of ApplyToDescendant, so it needs its own refusal
    // here.
    if (j.Has("path")) ctx.Fail(path + "/path", "\"path\" names an object inside a template instance only");

    Engine& engine = ctx.engine();
    const LoadContext::Level level(ctx, path);
    GameObject* g = nullptr;
    const JsonValue* tj = j.Find("template");
    const bool isInstance = tj != nullptr;
    if (isInstance) {
        if (!tj->isString()) ctx.Fail(path + "/template", "expected a resources path");
        const std::string resourcePath = tj->str();
        const LoadContext::Instancing instancing(ctx, resourcePath, path + "/template");
        TemplatePtr tmpl = engine.resources().LoadTemplate(resourcePath);
        if (!tmpl) ctx.Fail(path + "/template", "template \"" + resourcePath + "\" cannot be loaded");
        // The instance gets a context of its own, which keeps its ids and deferred references
        // apart from the outer file's and makes errors name the template's file.
        LoadContext inner(engine, tmpl->file);
        // The entry points discard from the outermost context's list, so the link is made before
        // anything is built in the inner one.
        inner.TrackInto(ctx);
        g = BuildObject(inner, *tmpl->object, "", parent);
        inner.AddRoot(g);
        // The template's references are settled before ApplyEntry runs, so the changes made by the
        // instancing entry come later and win.
        inner.RunDeferred();
    } else {
        // Only plain objects are counted. An instance is counted when the recursion reaches its
        // template's plain root, hence once and not twice.
        ctx.CountObject(path);
        g = engine.CreateGameObject("GameObject");
        ctx.Track(g);
        g->MarkBuilding();
        if (parent) g->transform().SetParent(parent, false);
    }
    ApplyEntry(ctx, *g, j, path, isInstance);
    return g;
}

// The id goes into the context of the file that wrote the entry, so an outer scene can give its
// own id to an object from a template.
void SceneBuilder::ApplyEntry(LoadContext& ctx, GameObject& g, const JsonValue& j, const std::string& path,
                              bool merge) {
    Engine& engine = ctx.engine();
    ApplyObjectKeys(ctx, g, j, path);
    if (const JsonValue* id = j.Find("id")) {
        if (!id->isString()) ctx.Fail(path + "/id", "expected a string");
        ctx.AddId(id->str(), &g, path + "/id");
    }
    if (const JsonValue* components = j.Find("components")) {
        if (!components->isArray()) ctx.Fail(path + "/components", "expected an array");
        for (size_t i = 0; i < components->size(); ++i) {
            const JsonValue& entry = (*components)[i];
            const std::string cpath = path + "/components/" + std::to_string(i);
            // The index in cpath makes an error point at the entry, such as
            // "/objects/0/components/1".
            const JsonValue* typeValue = entry.Find("type");
            if (!typeValue || !typeValue->isString()) ctx.Fail(cpath, "a component needs a \"type\"");
            const std::string_view typeName = typeValue->string();
            const TypeInfo* type = engine.types().Find(typeName);
            if (!type) ctx.Fail(cpath + "/type", "unknown component type \"" + std::string(typeName) + "\"");
            // In a plain object two entries of one type make two components. In an instance the
            // existing component is looked up first and a new one added only if there is none.
            Component* c = merge ? g.GetComponent(typeName) : nullptr;
            if (!c) {
                // The test applies to adding alone; a type without create can still have an
                // existing component changed.
                if (!type->create)
                    ctx.Fail(cpath + "/type", "component type \"" + std::string(typeName) + "\" cannot be created");
                c = g.AddComponent(*type);
            }
            ApplyComponentFields(ctx, *c, *type, entry, cpath);
        }
    }
    if (const JsonValue* children = j.Find("children")) {
        if (!children->isArray()) ctx.Fail(path + "/children", "expected an array");
        for (size_t i = 0; i < children->size(); ++i) {
            const JsonValue& child = (*children)[i];
            const std::string cpath = path + "/children/" + std::to_string(i);
            // In a plain object a child with "path" goes to BuildObject, which refuses it with a
            // message.
            if (merge && child.Has("path"))
                ApplyToDescendant(ctx, g, child, cpath);
            else
                BuildObject(ctx, child, cpath, &g.transform());
        }
    }
}

// Changes an object the template already made. Since it calls ApplyEntry with merge true, a child
// entry with "path" inside this one is looked up from the object found here, not from the
// instance's root.
void SceneBuilder::ApplyToDescendant(LoadContext& ctx, GameObject& instance, const JsonValue& j,
                                     const std::string& path) {
    for (const JsonValue& member : j) {
        const std::string_view key = member.key();
        // The object exists already, so it cannot be made from another template.
        if (!IsObjectKey(key) || key == "template" || key == "persistent")
            ctx.Fail(path + "/" + std::string(key),
                     "\"" + std::string(key) + "\" cannot change an object inside a template instance");
    }
    const JsonValue& pj = j.Member("path");
    if (!pj.isString()) ctx.Fail(path + "/path", "expected an object path under the instance");
    Transform* t = instance.transform().Find(pj.str());
    if (!t) ctx.Fail(path + "/path", "no object \"" + pj.str() + "\" in the instance");
    ApplyEntry(ctx, t->gameObject(), j, path, true);
}

// The roots come back in file order and still asleep. On failure the partial scene is discarded
// before the error goes on to the caller.
std::vector<GameObject*> SceneBuilder::BuildDocument(Engine& engine, const JsonValue& doc, const std::string& file) {
    LoadContext ctx(engine, file);
    try {
        if (!doc.isObject()) ctx.Fail("", "a scene file is an object with \"objects\"");
        for (const JsonValue& member : doc)
            if (member.key() != "objects")
                ctx.Fail("/" + std::string(member.key()), "unknown key \"" + std::string(member.key()) + "\"");
        const JsonValue* it = doc.Find("objects");
        if (!it || !it->isArray()) ctx.Fail("/objects", "expected an array of objects");
        for (size_t i = 0; i < it->size(); ++i)
            ctx.AddRoot(BuildObject(ctx, (*it)[i], "/objects/" + std::to_string(i), nullptr));
        // Runs after the last root, so an object in the first root can refer to one in a later
        // root.
        ctx.RunDeferred();
        ctx.RunChecks();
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
    // Failures from here on are logged and answered with null instead of being thrown, unlike in
    // BuildDocument.
    LoadContext ctx(engine, source->file);
    GameObject* g = nullptr;
    try {
        const LoadContext::Instancing instancing(ctx, source->resourcePath, "");
        g = BuildObject(ctx, *source->object, "", parent);
        ctx.AddRoot(g);
        ctx.RunDeferred();
        ctx.RunChecks();
    } catch (const SceneError& e) {
        Log::Error(std::string("Instantiate ") + source->resourcePath + " failed: " + e.what());
        DiscardBuilt(engine, ctx.created());
        return nullptr;
    }
    // These replace the root's world position and rotation after the template's own values were
    // applied; a null pointer keeps the template's. They come before WakeTree, so the components
    // wake with the object already in place.
    if (position) g->transform().SetPosition(*position);
    if (rotation) g->transform().SetRotation(*rotation);
    engine.WakeTree(g);
    return g;
}

// Writes the form BuildObject reads. Every object reached must have an id in ctx.internalIds, as
// at() throws for a missing one; Clone fills the map beforehand. "persistent" is not written, so a
// copy does not take it over.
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
        // Leaves out components on their way to destruction and those ApplyEntry could not create
        // again.
        if (c->isDestroyQueuedComponent() || !c->typeInfo() || !c->typeInfo()->create) continue;
        json entry;
        entry["type"] = c->typeInfo()->name;
        if (!c->enabled()) entry["enabled"] = false;
        // Walks from the component's own type up through its bases. A name already written is
        // kept, so a derived type's field wins over a base field of the same name.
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

// The description holds the tree as it is now, changes made since loading included, and not the
// template it may have come from.
GameObject* SceneBuilder::Clone(Engine& engine, GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the original object is gone");
        return nullptr;
    }
    SaveContext save;
    std::vector<GameObject*> stack{original};
    // All ids are handed out before Serialize starts, because a field can refer to an object
    // further on in the tree.
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        std::string id = "#";
        // The map's size before the insertion is the next free number: the original gets "#0", the
        // next object "#1". The order among children does not matter, only that no id repeats.
        id += std::to_string(save.internalIds.size());
        save.internalIds[g] = std::move(id);
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    const auto desc = JsonDocument::FromLibrary(Serialize(*original, save));
    LoadContext ctx(engine, "copy of " + original->name());
    // The context is given a pointer into save, which therefore has to outlive RunDeferred.
    ctx.SetExternals(&save.externals);
    GameObject* g = nullptr;
    try {
        g = BuildObject(ctx, desc->root(), "", parent);
        ctx.AddRoot(g);
        ctx.RunDeferred();
    } catch (const SceneError& e) {
        Log::Error(std::string("Instantiate failed: ") + e.what());
        DiscardBuilt(engine, ctx.created());
        return nullptr;
    }
    g->SetName(original->name() + "(Clone)");
    // The description holds local values. For an original at local x 2 under an unrotated,
    // unscaled parent at x 10, a copy without a parent would land at 2; this puts it at 12. With a
    // parent given, the local values stay and apply relative to it.
    if (!parent)
        g->transform().SetPositionAndRotation(original->transform().position(), original->transform().rotation());
    engine.WakeTree(g);
    return g;
}

} // namespace engine
