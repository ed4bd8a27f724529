# The program the tsan preset builds and runs under ThreadSanitizer: the tests of
# code that runs on more than one thread, taken from the layers' test folders (which
# build them too, in the dev preset). Events (subscribing and dropping scoped
# subscriptions from any thread), the main-thread queue, the HTTP client's transfer
# thread, the cache's snapshot writer, the preference store's writer, the JSON decode
# worker behind the backend client's queue, and the analytics pipelines' page and line
# workers.
set(thread_test_sources
  engine/events/EventTest.cpp
  engine/events/EventThreadsTest.cpp
  engine/events/SubscriptionTest.cpp
  engine/world/WorldTest.cpp
  engine/net/HttpClientTest.cpp
  engine/net/HttpPumpTest.cpp
  engine/prefs/FaultVfs.cpp
  engine/prefs/PreferenceStoreBackgroundTest.cpp
  engine/prefs/PreferenceStoreFaultTest.cpp
  backend/cache/ServerCacheTest.cpp
  backend/server/HTTPRequesterTest.cpp
  backend/server/LevelRequestTest.cpp
  backend/server/ServerConditionsTest.cpp
  backend/server/ServerQueueTest.cpp
  backend/server/ServerStartupTest.cpp
  services/analytics/AnalyticLocalStorageTest.cpp
  services/analytics/AnalyticsHandlerTest.cpp
  services/analytics/AnalyticsManagerTest.cpp)
list(TRANSFORM thread_test_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)

pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_executable(thread_tests ${thread_test_sources})
target_link_libraries(thread_tests PRIVATE lp_backend lp_services lp_refbackend lifepath_test_support PkgConfig::HTTPLIB
                                           GTest::gtest GTest::gmock GTest::gtest_main)
lifepath_warnings(thread_tests)
lifepath_folder(thread_tests FOLDERS tests/engine tests/backend tests/services)
gtest_discover_tests(thread_tests
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "LIFEPATH_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS threads)
