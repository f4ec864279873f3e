// The JSON document of a run.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/report.h"
#include "engine/sink.h"

namespace host::detail {

// The document before anything ran: every member present, empty or null.
nlohmann::json EmptyDocument(const std::string& deliverable);

// One printed section as the document holds it.
nlohmann::json SectionJson(const engine::TnrwSectionView& section);

// Fills pages, objects, final values, messages, progress, printed_to, form,
// modules and layouts from the report object (the sections went out as they
// printed).
void FillDocument(nlohmann::json& doc, const engine::TnrwReport& report);

}  // namespace host::detail
