km_add_test(tst_stomp_codec SOURCES socket/tst_stomp_codec.cpp)
if(TARGET kestrelmed_local_platform)
    km_add_test(tst_ksocket SOURCES socket/tst_ksocket.cpp socket/fake_broker.cpp socket/fake_broker.h
        LIBS Qt6::WebSockets)
endif()
