/*
 * Runs the client's secure socket and HTTP client against a TLS echo server started inside the
 * test process. The test makes a self-signed certificate, writes it to a file named by
 * SSL_CERT_FILE, and hands the same certificate to the server. That variable has to be set before
 * the client's first secure connection. The server works on its own thread, while the client's
 * callbacks run when the test pumps them. One certificate thus serves three connections, and the
 * host name in the address decides which of them may succeed.
 */
#include "net/HttpClient.h"
#include "net/WebSocket.h"
#include "tests/net/Pump.h"
#include "tools/localserver/ServerThread.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include <unistd.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

struct Certificate {
    std::string certPem;
    std::string keyPem;
};

// Copies the bytes out because BIO_get_mem_data points into the BIO's own buffer, which has no
// closing zero and goes away with BIO_free.
std::string bioText(BIO* bio)
{
    char* data = nullptr;
    long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(size));
}

// A self-signed certificate for "localhost" only.
Certificate makeLocalhostCertificate()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The stored number counts from zero, so 2 means X.509 version 3, the version that allows
    // extensions such as the alternative name below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past keeps the certificate valid at once; it expires an hour from
    // now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer equals subject, so the certificate is its own root and trusting it needs no chain.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "DNS:localhost");
    X509_add_ext(cert, san, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(san);
    // The signature covers all the fields set above, so it has to come last.
    X509_sign(cert, key, EVP_sha256());

    Certificate out;
    BIO* certBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, cert);
    out.certPem = bioText(certBio);
    BIO* keyBio = BIO_new(BIO_s_mem());
    // No cipher is given, so the key is written unencrypted and the server can load it without a
    // passphrase.
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    out.keyPem = bioText(keyBio);
    BIO_free(certBio);
    BIO_free(keyBio);
    X509_free(cert);
    EVP_PKEY_free(key);
    return out;
}

// A TLS WebSocket server on loopback that echoes every text frame.
class SecureEchoServer {
public:
    explicit SecureEchoServer(const Certificate& certificate)
        : tls_(asio::ssl::context::tls_server)
    {
        tls_.use_certificate_chain(asio::buffer(certificate.certPem));
        tls_.use_private_key(asio::buffer(certificate.keyPem), asio::ssl::context::pem);
        auto& context = thread_.prepare();
        // Port 0 lets the system choose a free port, which is then read back for the clients.
        acceptor_ = std::make_unique<tcp::acceptor>(localserver::openLoopbackAcceptor(context, 0));
        port_ = acceptor_->local_endpoint().port();
        accept();
        thread_.run();
    }

    ~SecureEchoServer()
    {
        thread_.halt();
        // An acceptor must not outlive its io_context, so it goes after the thread is halted and
        // before the context is released.
        acceptor_.reset();
        thread_.release();
    }

    uint16_t port() const { return port_; }

private:
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    void accept()
    {
        acceptor_->async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            // The handlers hold the stream by shared_ptr. When a handshake or a read fails, no new
            // handler is queued, the last reference goes and the connection closes.
            auto ws = std::make_shared<Stream>(std::move(socket), tls_);
            ws->next_layer().async_handshake(asio::ssl::stream_base::server, [ws](beast::error_code ec) {
                if (!ec)
                    ws->async_accept([ws](beast::error_code ec) {
                        if (!ec)
                            echo(ws);
                    });
            });
            // Waits for the next client without waiting for this one's handshake, so a client that
            // refuses the certificate does not hold up the others.
            accept();
        });
    }

    static void echo(const std::shared_ptr<Stream>& ws)
    {
        // Each frame gets a new buffer, which the write handler keeps alive until the bytes are
        // sent. The next read starts after that, so replies keep the order of the frames.
        auto buffer = std::make_shared<beast::flat_buffer>();
        ws->async_read(*buffer, [ws, buffer](beast::error_code ec, size_t) {
            if (ec)
                return;
            ws->text(true);
            ws->async_write(buffer->data(), [ws, buffer](beast::error_code ec, size_t) {
                if (!ec)
                    echo(ws);
            });
        });
    }

    asio::ssl::context tls_; // outlives the streams, which go with the thread's context
    localserver::ServerThread thread_;
    std::unique_ptr<tcp::acceptor> acceptor_;
    uint16_t port_ = 0;
};

TEST(SecureConnectionTest, CertificatesAreCheckedAgainstTheTrustedOnesAndTheHostName)
{
    // Trust this certificate alone, as if a root of the system store. One per
    // process: the client reads its trusted roots once.
    static const Certificate certificate = makeLocalhostCertificate();
    std::string trusted = ::testing::TempDir() + "net_tests_trusted_" + std::to_string(::getpid()) + ".pem";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // client reads it.
    std::ofstream(trusted) << certificate.certPem;
    ::setenv("SSL_CERT_FILE", trusted.c_str(), 1);
    SecureEchoServer server(certificate);
    const std::string port = std::to_string(server.port());

    // Trusted and named: the socket opens and frames go both ways.
    auto good = net::WebSocket::create();
    std::string echoed;
    good->onOpen = [&] { good->send("加密的一行"); };
    good->onMessage = [&](const std::string& text) { echoed = text; };
    good->open("wss://localhost:" + port);
    ASSERT_TRUE(nettest::pumpUntil([&] { return !echoed.empty(); }));
    EXPECT_EQ(echoed, "加密的一行");
    good->close();

    // The same certificate reached by another name is refused.
    auto misnamed = net::WebSocket::create();
    std::vector<std::string> events;
    misnamed->onOpen = [&] { events.push_back("open"); };
    misnamed->onError = [&](const std::string&) { events.push_back("error"); };
    misnamed->onClose = [&] { events.push_back("close"); };
    misnamed->open("wss://127.0.0.1:" + port);
    // Waits for the close rather than the error, so that the comparison sees the whole sequence,
    // including an "open" that should not be there.
    ASSERT_TRUE(nettest::pumpUntil([&] { return !events.empty() && events.back() == "close"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"error", "close"}));

    // HTTPS to a certificate the transport does not trust gives no reply.
    std::optional<net::HttpResponse> got;
    net::HttpClient::instance().post("https://127.0.0.1:" + port + "/json-gateway.php", "func=f", 2.0,
        [&](const net::HttpResponse& r) { got = r; });
    ASSERT_TRUE(nettest::pumpUntil([&] { return got.has_value(); }));
    // A failed request still calls its handler, with status 0 and the reason in error.
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.empty());
    // Lets the close begun earlier finish while the server and the variables captured by the
    // handlers still exist.
    ASSERT_TRUE(nettest::pumpUntil([&] { return good->readyState() == net::WebSocket::State::Closed; }));
    ::unsetenv("SSL_CERT_FILE");
    std::remove(trusted.c_str());
}

} // namespace
