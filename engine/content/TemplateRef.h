#pragma once
// A handle to a template (an object tree kept as a content file below
// content/resources/, addressed by resource path) that can be instantiated any
// number of times: World::Instantiate(templateRef, parent) or Object::Instantiate.
// Obtained from Resources::LoadTemplate(path) or from a {"resource": "Path"} field.
// Empty when the template is missing.

#include <memory>
#include <string>

namespace Engine {

struct TemplateDocument;

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path, std::shared_ptr<const TemplateDocument> document)
        : m_path(std::move(path)), m_document(std::move(document)) {}

    bool Valid() const { return m_document != nullptr; }
    explicit operator bool() const { return Valid(); }
    const std::string& Path() const { return m_path; }
    const std::shared_ptr<const TemplateDocument>& Document() const { return m_document; }

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.m_document == b.m_document; }

private:
    std::string m_path;
    std::shared_ptr<const TemplateDocument> m_document;
};

}  // namespace Engine
