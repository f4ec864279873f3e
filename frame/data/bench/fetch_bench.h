// Fetch benchmark: one million rows of eight mixed columns read three ways.
#pragma once

// Prints fetch_raw_s, fetch_client_dataset_s, fetch_forward_only_s and
// ratio_client_dataset as "name: value" lines. Returns false (after saying
// why on standard error) when the database could not be prepared.
bool RunFetchBench(int rows);
