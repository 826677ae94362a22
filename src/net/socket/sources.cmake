km_area_sources(
    CXX
        k_socket.cpp k_socket.h
        socket_cmd.cpp socket_cmd.h
        stomp_client.cpp stomp_client.h)
