// The JSON document of a run.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/report.h"

namespace host::detail {

// The document before anything ran: every member present, empty or null.
nlohmann::json EmptyDocument(const std::string& deliverable);

// Fills pages, sections, objects, final values, messages, progress,
// printed_to, form, modules and layouts from the report object.
void FillDocument(nlohmann::json& doc, const engine::TnrwReport& report);

}  // namespace host::detail
