/** Ids of the sample records, shared by the sample sets that point at each other. */
export const P1 = "prj_skills";
export const P2 = "prj_docs";
export const P3 = "prj_gateway";
export const P4 = "prj_brand";
export const SAMPLE_PROJECTS = [P1, P2, P3, P4] as const;

export const LOCAL = "local";
export const HK1 = "srv_hk1";
export const SH1 = "srv_sh1";

/** Short codes of the sample servers in metric names ("srv.hk1.cpu_pct"). */
export const SERVER_CODES: Readonly<Record<string, string>> = { [HK1]: "hk1", [SH1]: "sh1" };
