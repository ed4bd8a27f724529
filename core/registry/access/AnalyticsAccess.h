/*
 * Splits analytics over two independent pointers: named events go to the handler, while records go
 * to the manager, which keeps open ones for lookup by type or key. The template methods turn a
 * caller's type into the runtime type the manager works with, then cast the result back. Either
 * pointer may be null without affecting the other half.
 */
#pragma once
// The analytics group: named events and structured records. Without a pipeline the
// calls do nothing and the record look-ups answer none.

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/analytics/AnalyticsTypes.h"
#include "core/registry/ServicesFwd.h"
#include "core/registry/ports/IAnalyticsEvents.h"
#include "core/registry/ports/IAnalyticsRecords.h"
#include "engine/json/JsonValue.h"

namespace ZBCore {

class AnalyticsAccess {
public:
    AnalyticsAccess(IAnalyticsEvents* analyticsHandler, IAnalyticsRecords* analyticsManager)
        : m_analyticsHandler(analyticsHandler), m_analyticsManager(analyticsManager) {}

    void SendEvent(const std::string& eventName) {
        if (m_analyticsHandler) m_analyticsHandler->SendEvent(eventName);
    }
    void SendEvent(const std::string& eventName, const std::string& paramName, const Engine::Json::Value& paramVal) {
        if (m_analyticsHandler) m_analyticsHandler->SendEvent(eventName, paramName, paramVal);
    }
    void SendEvent(const std::string& eventName, const std::vector<Param>& moreParams) {
        if (m_analyticsHandler) m_analyticsHandler->SendEvent(eventName, moreParams);
    }
    void SendProgressionEvent(int level, int stage, ProgressPhase phase, ProgressState state, int score) {
        if (m_analyticsHandler) m_analyticsHandler->SendProgressionEvent(level, stage, phase, state, score);
    }
    void SetPlayerID(const std::string& playerID) {
        if (m_analyticsHandler) m_analyticsHandler->SetUserId(playerID);
    }

    void AddEvent(const ZBAnalytics::ClosedSchema& schema) {
        if (m_analyticsManager) m_analyticsManager->AddInstantEvent(schema);
    }
    // Ownership passes to the manager. Without one, the record is destroyed when the parameter
    // goes out of scope, so callers must not keep a raw pointer to it.
    void AddEvent(std::unique_ptr<ZBAnalytics::OpenSchema> schema) {
        if (m_analyticsManager) m_analyticsManager->AddOpenEvent(std::move(schema));
    }
    // -1 without the record pipeline.
    int AddEventWithKey(std::unique_ptr<ZBAnalytics::OpenSchema> schema) {
        return m_analyticsManager ? m_analyticsManager->AddOpenEventWithKey(std::move(schema)) : -1;
    }
    // The lambda lets the manager build a T when it needs one, so T must be default-constructible.
    // The cast returns null if the manager hands back a record of another type.
    template <typename T>
    T* GetOrJoinEvent() {
        if (!m_analyticsManager) return nullptr;
        return dynamic_cast<T*>(
            m_analyticsManager->GetOpenOrJoinEvent(typeid(T), [] { return std::make_unique<T>(); }));
    }
    // Null can also mean that the record under this key is not a T, so check the result even when
    // a manager exists.
    template <typename T>
    T* GetOrJoinEventWithKey(int key) {
        if (!m_analyticsManager) return nullptr;
        return dynamic_cast<T*>(
            m_analyticsManager->GetOpenOrJoinEventWithKey(key, typeid(T), [] { return std::make_unique<T>(); }));
    }
    template <typename T>
    T* GetEventWithKey(int key) {
        return m_analyticsManager ? dynamic_cast<T*>(m_analyticsManager->GetOpenEventWithKey(key)) : nullptr;
    }
    template <typename T>
    void CloseEvent() {
        if (m_analyticsManager) m_analyticsManager->CloseOpenEvent(typeid(T));
    }
    // Only a record of type T under `key` is closed.
    template <typename T>
    void CloseEventWithKey(int key) {
        // The typed lookup also covers the null manager: it returns null then, so the dereference
        // is never reached.
        if (GetEventWithKey<T>(key)) m_analyticsManager->CloseOpenEventWithKey(key);
    }

    // Tells callers about the event half only; HasManager answers for records.
    bool HasHandler() const { return m_analyticsHandler != nullptr; }
    bool HasManager() const { return m_analyticsManager != nullptr; }

private:
    IAnalyticsEvents* m_analyticsHandler;
    IAnalyticsRecords* m_analyticsManager;
};

}  // namespace ZBCore
