/*
 * Builds the three kinds of answer and turns them into an HTTP status and a body. Success and
 * Failure leave the form at its envelope default, Error switches it, and Render chooses the body
 * layout from that form alone.
 */
#include "app/backend/Answer.h"

#include "app/backend/BackendJson.h"

namespace RefBackend {

Answer Answer::Success(int code, const Resources& resources) {
    Answer answer;
    answer.code = code;
    // Any code other than 201 and 203, 205 included, gets the text "OK".
    answer.message = code == 201 ? "Created" : code == 203 ? "Updated" : "OK";
    answer.resources = resources.ToJson();
    return answer;
}

Answer Answer::Failure(int code, std::string message) {
    Answer answer;
    answer.code = code;
    answer.message = std::move(message);
    answer.resources = Resources().ToJson();
    return answer;
}

Answer Answer::Error(int code, std::string message) {
    Answer answer;
    answer.code = code;
    answer.message = std::move(message);
    answer.form = Form::Error;
    return answer;
}

bool IsSuccessCode(int code) {
    return code == 200 || code == 201 || code == 203 || code == 205;
}

WireAnswer Render(const Answer& answer, std::int64_t serverTime) {
    if (answer.form == Answer::Form::Error) {
        return {answer.code, ToJsonText({{"status", answer.code}, {"message", answer.message}})};
    }
    const nlohmann::json inner = {
        {"status", {{"code", answer.code}, {"message", answer.message}}},
        {"resources", answer.resources},
        {"time", serverTime},
    };
    // 203 and 205 mean other things to HTTP (205 carries no body): the envelope's own
    // code tells successes apart, and carries codes HTTP has no room for (0, -1).
    const bool httpCode = answer.code >= 100 && answer.code <= 599;
    // A 203 goes out as HTTP 200 with 203 inside, a 404 as HTTP 404, and a 0 as HTTP 200 with 0
    // inside.
    const int httpStatus = IsSuccessCode(answer.code) || !httpCode ? 200 : answer.code;
    // The answer is serialised first and then embedded as a string, so a reader has to parse
    // twice.
    return {httpStatus, ToJsonText({{"response", ToJsonText(inner)}})};
}

}  // namespace RefBackend
