#pragma once
// What the backend says to one call, and its form on the wire.
//
// Two forms exist. The envelope: HTTP 200 for a success (the answer's own code tells
// 200, 201 or 203 apart) or the code itself otherwise, and the body
// {"response": "<answer JSON text>"} where the answer is
// {"status": {"code", "message"}, "resources": {...}, "time": <server epoch ms>}.
// The error form, for calls refused before they run (bad payload, signature, unknown
// endpoint): HTTP status = code and the body {"status": <code>, "message": "..."}.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "app/backend/Resources.h"

namespace RefBackend {

struct Answer {
    enum class Form { Envelope, Error };

    int code = 200;
    std::string message = "OK";
    nlohmann::json resources = nlohmann::json::object();
    Form form = Form::Envelope;

    static Answer Success(int code, const Resources& resources);
    // The call ran and failed (a document that is not there, an id already taken):
    // an envelope with that code and empty resources.
    static Answer Failure(int code, std::string message);
    // The call was refused: the error form.
    static Answer Error(int code, std::string message);
};

bool IsSuccessCode(int code);

struct WireAnswer {
    int httpStatus = 200;
    std::string body;
};

WireAnswer Render(const Answer& answer, std::int64_t serverTime);

}  // namespace RefBackend
