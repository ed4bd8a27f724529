# Every libFuzzer target: fuzz/<name>.cpp, the libraries it links, and the sources it
include_guard(GLOBAL)
# takes from a layer it does not link, so the clang build compiles only what its
# targets need. Read by fuzz/CMakeLists.txt (the clang build, scripts/fuzz) and by
# tests/fuzz/CMakeLists.txt (every kept input of tests/fuzz/<name>/ as a test).
#
#   lifepath_fuzz_target(name LIBS lib... [SOURCES path-below-the-root...])
function(lifepath_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY LIFEPATH_FUZZ_TARGETS ${name})
  set_property(GLOBAL PROPERTY LIFEPATH_FUZZ_LIBS_${name} ${ARG_LIBS})
  set(sources)
  foreach(source IN LISTS ARG_SOURCES)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${source})
  endforeach()
  set_property(GLOBAL PROPERTY LIFEPATH_FUZZ_SOURCES_${name} ${sources})
endfunction()

# The backend client: answers, their binary form, cache files, the JSON cache and its
# diffs, the credentials file.
lifepath_fuzz_target(backend_answer_fuzz LIBS lp_backend)
lifepath_fuzz_target(backend_response_binary_fuzz LIBS lp_backend)
lifepath_fuzz_target(backend_cache_file_fuzz LIBS lp_backend)
lifepath_fuzz_target(backend_json_cache_fuzz LIBS lp_backend)
lifepath_fuzz_target(credentials_fuzz LIBS lp_backend)
# Content and the question spreadsheet (the importer alone, not the whole game).
lifepath_fuzz_target(content_scene_fuzz LIBS lp_engine)
# The quick content reader against nlohmann's parser.
lifepath_fuzz_target(content_parser_fuzz LIBS lp_engine)
# Sound file heads, as the silent output reads a clip's length.
lifepath_fuzz_target(wav_header_fuzz LIBS lp_engine)
lifepath_fuzz_target(question_csv_fuzz LIBS lp_engine
                     SOURCES game/questions/QuestionsCsvImporter.cpp game/questions/CsvRecordReader.cpp)
# Language files (the localisation's reader).
lifepath_fuzz_target(language_file_fuzz LIBS lp_core)
# Save data: stored buckets and the writer's round trip.
lifepath_fuzz_target(save_bucket_fuzz LIBS lp_core)
lifepath_fuzz_target(save_roundtrip_fuzz LIBS lp_core)
# The reference backend: calls, fault switches, the level seed.
lifepath_fuzz_target(refbackend_request_fuzz LIBS lp_refbackend)
lifepath_fuzz_target(refbackend_fault_fuzz LIBS lp_refbackend)
lifepath_fuzz_target(refbackend_level_seed_fuzz LIBS lp_refbackend)
# The game settings document (answers, the packaged asset, the backend's settings file).
lifepath_fuzz_target(settings_document_fuzz LIBS lp_settings)
# The analytics pages waiting on disk for upload.
lifepath_fuzz_target(analytics_page_fuzz LIBS lp_services)
