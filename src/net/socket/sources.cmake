target_sources(kestrelmed_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/stomp_frame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stomp_frame.h
    ${CMAKE_CURRENT_LIST_DIR}/stomp_client.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stomp_client.h
    ${CMAKE_CURRENT_LIST_DIR}/socket_cmd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/socket_cmd.h
    ${CMAKE_CURRENT_LIST_DIR}/k_socket.cpp
    ${CMAKE_CURRENT_LIST_DIR}/k_socket.h)
