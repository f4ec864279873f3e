// Everything a report unit uses from the report engine.
#pragma once

#include "engine/base_dll.h"
#include "engine/event.h"
#include "engine/form.h"
#include "engine/host_services.h"
#include "engine/layout.h"
#include "engine/params.h"
#include "engine/record.h"
#include "engine/report.h"
#include "engine/types.h"
