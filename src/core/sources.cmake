# The two facts every layer shares: the JSON tree and the client's failures. They include
# nothing of ours, so util/ and net/ can both use them without importing each other.
km_area_sources(
    CXX
        app_error.cpp app_error.h
        json.cpp json.h)
