/*
 * Sends HTTP requests and gives back a typed envelope for success and failure alike. The four
 * protected methods lead to two builders, one that puts the parameter into a JSON body and one
 * that puts it into the path, and both end in Send. Send is static and holds its own copies of
 * what it needs apart from the network, which is why a request can outlast the object that started
 * it.
 */
#pragma once

#include "json/IJsonSerializer.h"
#include "net/Network.h"
#include "protocol/ResponseExtensions.h"
#include "protocol/WireJson.h"

namespace tolvaris {

/// Sends requests to endpoints that answer with an envelope, and turns every failure into one too.
/// `T` is the type of the result. A request under way does not need this object any more.
class HttpClientBase {
public:
    /// `baseAddress` is scheme, host and optional port, without a trailing slash.
    HttpClientBase(INetwork& network, std::string baseAddress, std::shared_ptr<const IJsonSerializer> jsonSerializer,
                   CancellationToken lifetimeCancellationToken);

protected:
    template <class T, class Body>
    Task<Response<T>> SendPostRequest(std::string_view path, const Body& parameter) const {
        return SendRequestByBody<T>("POST", path, parameter);
    }

    template <class T, class Body>
    Task<Response<T>> SendPutRequest(std::string_view path, const Body& parameter) const {
        return SendRequestByBody<T>("PUT", path, parameter);
    }

    template <class T>
    Task<Response<T>> SendGetRequest(std::string_view path, std::optional<std::int64_t> parameter = {}) const {
        return SendRequestByPath<T>("GET", path, parameter);
    }

    template <class T>
    Task<Response<T>> SendDeleteRequest(std::string_view path, std::optional<std::int64_t> parameter = {}) const {
        return SendRequestByPath<T>("DELETE", path, parameter);
    }

private:
    template <class T, class Body>
    Task<Response<T>> SendRequestByBody(const char* method, std::string_view path, const Body& parameter) const {
        // Covers the serialization, which runs before Send starts; Send catches its own failures.
        try {
            HttpRequest request = HttpRequest::PostJson(UrlOf(path, {}), jsonSerializer->Serialize(parameter));
            // PostJson makes a POST, so for "PUT" the method is replaced and the rest of the
            // request kept.
            request.method = method;
            return Send<T>(&network, jsonSerializer, std::move(request), lifetimeCancellationToken);
        } catch (const JsonError&) {
            return FromResult(CreateClientSideExceptionResponse<T>());
        }
    }

    // Serializes nothing, so unlike SendRequestByBody it has no JsonError to catch.
    template <class T>
    Task<Response<T>> SendRequestByPath(const char* method, std::string_view path,
                                        std::optional<std::int64_t> parameter) const {
        return Send<T>(&network, jsonSerializer, {.method = method, .url = UrlOf(path, parameter)},
                       lifetimeCancellationToken);
    }

    template <class T>
    static Task<Response<T>> Send(INetwork* network, std::shared_ptr<const IJsonSerializer> serializer,
                                  HttpRequest request, CancellationToken cancellation) {
        try {
            // `request` is not moved, because a bad status is described from it below.
            const HttpResponse response = co_await network->Send(request, std::move(cancellation));
            // Inside the try block too, so a body that cannot be deserialized becomes a failure
            // envelope.
            co_return ValidateAndDeserializeResponse<T>(*serializer, request, response);
        } catch (...) {
            co_return CreateClientSideExceptionResponse<T>();
        }
    }

    template <class T>
    static Response<T> ValidateAndDeserializeResponse(const IJsonSerializer& serializer, const HttpRequest& request,
                                                      const HttpResponse& response) {
        // A bad status ends here with the body unread, even if that holds an envelope.
        if (!response.IsSuccessful())
            return Response<T>::Failure(BadHttpStatus(request, response.status));
        // The envelope's own status passes through, so a good HTTP status can still carry a failed
        // result.
        return serializer.Deserialize<Response<T>>(response.body);
    }

    /// For the exception being handled.
    template <class T>
    static Response<T> CreateClientSideExceptionResponse() {
        // Needs a catch block around the call, as current_exception gives null elsewhere.
        return Response<T>::Failure(ResponseExtensions::ClientsideError(std::current_exception()));
    }

    static Status BadHttpStatus(const HttpRequest& request, int status);
    std::string UrlOf(std::string_view path, std::optional<std::int64_t> parameter) const;

    // Must outlive this object and each request under way, as Send keeps a pointer to it.
    INetwork& network;
    std::string baseAddress;
    // Shared with the requests under way, so that it lives until the last of them has read its
    // answer.
    std::shared_ptr<const IJsonSerializer> jsonSerializer;
    CancellationToken lifetimeCancellationToken;
};

} // namespace tolvaris
