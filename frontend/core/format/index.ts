export { formatNumber, groupThousands, MISSING } from "./number";
export * from "./labels";
export * from "./range";
export * from "./time";
export * from "./display-rules";
export { finite, textOf } from "./text";
export { addressWithoutSecrets, repositoryAddress, scrubCredentials, type RepositoryAddress } from "./repository-address";
