/*
 * Carries the state of one load while objects are built from JSON, and turns written references
 * into object and component pointers. Ids and roots belong to a single context, while nesting
 * depth, object count, the template chain and the checks are kept on the outermost context, found
 * by following the parent links. References can be resolved once the ids and roots they name are
 * registered, which is why that work is deferred. Failures leave as a SceneError naming file and
 * JSON path. SaveContext produces the same reference forms that ResolveObject and ResolveComponent
 * read.
 */
#include "engine/scene/LoadContext.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/JsonValue.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

namespace engine {

LoadContext::LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

const TypeRegistry& LoadContext::types() const { return engine_.types(); }

void LoadContext::Fail(const std::string& path, const std::string& message) const { FailIn(file_, path, message); }

void LoadContext::FailIn(const std::string& file, const std::string& path, const std::string& message) {
    throw SceneError(file + ": " + (path.empty() ? "/" : path) + ": " + message);
}

void LoadContext::RunDeferred() {
    // Resolving may not add more work, but be safe if it does.
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
}

// DeferCheck stores on the outermost context, so calling this on a nested one does not run the
// checks queued through it.
void LoadContext::RunChecks() {
    for (size_t i = 0; i < checks_.size(); ++i) checks_[i]();
    checks_.clear();
}

LoadContext& LoadContext::Outermost() {
    LoadContext* ctx = this;
    while (ctx->trackParent_) ctx = ctx->trackParent_;
    return *ctx;
}

LoadContext::Level::Level(LoadContext& ctx, const std::string& path) : load_(ctx.Outermost()) {
    const int most = ctx.engine().resources().limits().maxObjectDepth;
    // With a limit of 3, depths 0, 1 and 2 pass and a fourth nested level fails. Throwing before
    // the increment keeps the count balanced, since the destructor does not run for a constructor
    // that threw.
    if (load_.depth_ >= most) ctx.Fail(path, "objects nested deeper than " + std::to_string(most) + " levels");
    ++load_.depth_;
}

LoadContext::Instancing::Instancing(LoadContext& ctx, const std::string& resourcePath, const std::string& path)
    : load_(ctx.Outermost()) {
    const auto& chain = load_.templates_;
    if (std::find(chain.begin(), chain.end(), resourcePath) != chain.end()) {
        std::string cycle;
        // Starts at the earlier occurrence, so a chain of A, B, C that meets B again reports "B ->
        // C -> B" without A.
        for (auto it = std::find(chain.begin(), chain.end(), resourcePath); it != chain.end(); ++it)
            cycle += *it + " -> ";
        ctx.Fail(path, "template \"" + resourcePath + "\" includes itself: " + cycle + resourcePath);
    }
    load_.templates_.push_back(resourcePath);
}

void LoadContext::CountObject(const std::string& path) {
    LoadContext& load = Outermost();
    const int most = engine_.resources().limits().maxObjects;
    if (load.objects_ >= most) Fail(path, "more than " + std::to_string(most) + " objects in one load");
    // Unlike the depth, this count is not lowered when a level ends: it is a total for the load.
    ++load.objects_;
}

void LoadContext::Track(GameObject* object) {
    created_.emplace_back(object);
    // Each context up the chain records the object too, so the outermost list also covers nested
    // template instances.
    if (trackParent_) trackParent_->Track(object);
}

void LoadContext::AddId(const std::string& id, GameObject* object, const std::string& path) {
    if (id.empty()) Fail(path, "an id may not be empty");
    if (!ids_.emplace(id, object).second) Fail(path, "duplicate id \"" + id + "\"");
}

GameObject* LoadContext::ResolveObject(const JsonValue& ref, const std::string& path) const {
    if (ref.isNull()) return nullptr;
    if (const JsonValue* e = ref.Find("extern")) {
        if (!externals_ || !e->isUnsigned() || e->unsignedInteger() >= externals_->size())
            Fail(path, "bad external reference");
        return (*externals_)[e->unsignedInteger()].Get();
    }
    const JsonValue* it = ref.Find("ref");
    if (!it || !it->isString()) Fail(path, "expected {\"ref\": \"id or path\"}");
    const std::string target = it->str();
    // The whole text is tried as an id before it is split, so an id containing a slash wins over a
    // path. Otherwise "Door/Handle" looks for the id "Door", then for the first root of that name,
    // and searches "Handle" beneath it.
    if (auto found = ids_.find(target); found != ids_.end()) return found->second;
    const size_t slash = target.find('/');
    const std::string head = target.substr(0, slash);
    GameObject* base = nullptr;
    if (auto found = ids_.find(head); found != ids_.end()) base = found->second;
    for (size_t i = 0; !base && i < roots_.size(); ++i)
        if (roots_[i]->name() == head) base = roots_[i];
    if (base && slash != std::string::npos) {
        Transform* t = base->transform().Find(target.substr(slash + 1));
        base = t ? &t->gameObject() : nullptr;
    }
    if (!base) Fail(path, "dangling reference \"" + target + "\"");
    return base;
}

Component* LoadContext::ResolveComponent(const JsonValue& ref, const std::string& path,
                                         const std::function<bool(const Component&)>& isType,
                                         const std::string& typeName) const {
    GameObject* object = ResolveObject(ref, path);
    if (!object) return nullptr;
    if (const JsonValue* it = ref.Find("component")) {
        if (!it->isString()) Fail(path + "/component", "expected a component type name");
        Component* c = object->GetComponent(it->str());
        // A component found by name must still pass isType, because the caller relies on the type
        // it asked for.
        if (!c || !isType(*c))
            Fail(path, "object \"" + object->name() + "\" has no component " + it->str() + " of type " + typeName);
        return c;
    }
    for (const auto& c : object->components())
        if (isType(*c)) return c.get();
    Fail(path, "object \"" + object->name() + "\" has no component " + typeName);
}

nlohmann::json SaveContext::RefTo(GameObject* target, const Component* component) {
    if (!target) return nullptr;
    nlohmann::json j;
    if (auto it = internalIds.find(target); it != internalIds.end()) {
        j["ref"] = it->second;
    } else {
        // The index is taken before the append, so the first outside object gets 0. An object
        // referenced twice gets two entries.
        j["extern"] = externals.size();
        externals.emplace_back(target);
    }
    if (component && component->typeInfo()) j["component"] = component->typeInfo()->name;
    return j;
}

} // namespace engine
