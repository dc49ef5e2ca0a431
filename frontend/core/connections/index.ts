export * from "./connection";
export * from "./connection-store";
export { normaliseAddress } from "./normalise-address";
