#include "BrokerUrl.h"

#include <gtest/gtest.h>

TEST(BrokerUrl, HostPortAndTls)
{
    CMqttSettings settings;
    std::string error;
    ASSERT_TRUE(ParseBrokerUrl("mqtt://127.0.0.1:18830", settings, error)) << error;
    EXPECT_EQ(settings.host, "127.0.0.1");
    EXPECT_EQ(settings.port, 18830);
    EXPECT_FALSE(settings.tls);
    ASSERT_TRUE(ParseBrokerUrl("mqtt://broker.example", settings, error)) << error;
    EXPECT_EQ(settings.port, 1883);
    ASSERT_TRUE(ParseBrokerUrl("mqtts://broker.example/", settings, error)) << error;
    EXPECT_EQ(settings.port, 8883);
    EXPECT_TRUE(settings.tls);
    ASSERT_TRUE(ParseBrokerUrl("mqtt://[::1]:1884", settings, error)) << error;
    EXPECT_EQ(settings.host, "::1");
}

TEST(BrokerUrl, OtherFormsAreRefusedWithTheReason)
{
    const struct
    {
        const char* url;
        const char* reason;
    } bad[] = {
        {"127.0.0.1:1883", "use mqtt://HOST[:PORT] or mqtts://HOST[:PORT]"},
        {"http://broker", "use mqtt://HOST[:PORT] or mqtts://HOST[:PORT]"},
        {"mqtt://", "no host"},
        {"mqtt://broker:99999", "use mqtt://HOST[:PORT] or mqtts://HOST[:PORT]"},
        {"mqtt://broker:0", "no port"},
        {"mqtt://user:secret@broker", "put the user name and password into the configuration file"},
        {"mqtt://broker/topic", "nothing may follow the port"},
        {"mqtt://broker?x=1", "nothing may follow the port"},
    };
    for (const auto& [url, reason] : bad) {
        CMqttSettings settings;
        std::string error;
        EXPECT_FALSE(ParseBrokerUrl(url, settings, error)) << url;
        EXPECT_EQ(error, std::string("bad broker URL \"") + url + "\": " + reason);
    }
}
