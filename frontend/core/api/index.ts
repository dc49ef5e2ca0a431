export { api, request, type Method } from "./request";
export { RequestError } from "./request-error";
export { checkIdentity, type ServerIdentity } from "./identity";
